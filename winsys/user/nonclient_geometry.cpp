/*
 * Computes the parts of a window's frame from its rectangle, style and metrics, with no state of
 * its own. The frame width feeds the insets, and the insets give the client rectangle. The scroll
 * bars are then laid against the client's edges, while caption and menu bar are measured from the
 * window's top. hit_test asks these same functions in turn, so a change to one of them moves both
 * the part and its hit area.
 */
#include "winsys/user/nonclient_geometry.h"

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/message_constants.h"

namespace winsys::user {

namespace {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for either
// one would take a plain border for a caption.
bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

} // namespace

// The order matters, as styles overlap. With the default metrics a caption with WS_THICKFRAME
// gives 4, a caption alone 1, and WS_DLGFRAME without WS_BORDER 4.
int frame_width(const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized) return 0;
    if ((shape.style & WS_THICKFRAME) != 0) return m.thick_frame;
    if ((shape.style & WS_CAPTION) == WS_DLGFRAME) return m.dialog_frame;
    if ((shape.style & WS_BORDER) != 0) return m.border; // a caption carries a border too
    return 0;
}

FrameInsets frame_insets(const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized) return {};
    int f = frame_width(shape, m);
    FrameInsets in{f, f, f, f};
    if (has_caption(shape.style)) in.top += m.caption_height;
    // A child window never has a menu bar. With the default metrics, a sizing frame with caption
    // and menu has a top inset of 4 + 20 + 18 = 42.
    if (shape.has_menu && (shape.style & WS_CHILD) == 0) in.top += m.menu_height;
    if (shape.vscroll) in.right += m.vscroll_width;
    if (shape.hscroll) in.bottom += m.hscroll_height;
    return in;
}

RECT client_from_window(const RECT& window, const FrameShape& shape, const FrameMetrics& m) {
    FrameInsets in = frame_insets(shape, m);
    RECT c{static_cast<INT>(window.left + in.left), static_cast<INT>(window.top + in.top),
           static_cast<INT>(window.right - in.right), static_cast<INT>(window.bottom - in.bottom)};
    // A window too small for its frame has an empty client area at its corner.
    if (c.right < c.left) c.right = c.left;
    // Keeps the rectangle from turning inside out; the scroll bars are placed from these edges
    // too.
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

RECT caption_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized || !has_caption(shape.style)) return RECT{};
    int f = frame_width(shape, m);
    return RECT{static_cast<INT>(window.left + f), static_cast<INT>(window.top + f),
                static_cast<INT>(window.right - f), static_cast<INT>(window.top + f + m.caption_height)};
}

RECT menu_bar_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized || !shape.has_menu || (shape.style & WS_CHILD) != 0) return RECT{};
    int f = frame_width(shape, m);
    int top = window.top + f + (has_caption(shape.style) ? m.caption_height : 0);
    return RECT{static_cast<INT>(window.left + f), static_cast<INT>(top), static_cast<INT>(window.right - f),
                static_cast<INT>(top + m.menu_height)};
}

RECT vscroll_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized || !shape.vscroll) return RECT{};
    RECT c = client_from_window(window, shape, m);
    // The client already leaves room for the bar. With a right edge at 200, a frame of 4 and a bar
    // of 16, the client ends at 180 and the bar spans 180 to 196.
    return RECT{c.right, c.top, static_cast<INT>(c.right + m.vscroll_width), c.bottom};
}

RECT hscroll_rect(const RECT& window, const FrameShape& shape, const FrameMetrics& m) {
    if (shape.minimized || !shape.hscroll) return RECT{};
    RECT c = client_from_window(window, shape, m);
    return RECT{c.left, c.bottom, c.right, static_cast<INT>(c.bottom + m.hscroll_height)};
}

LRESULT hit_test(const RECT& window, const FrameShape& shape, const FrameMetrics& m, POINT p) {
    if (!contains(window, p)) return HTNOWHERE;
    // The whole icon acts as a caption, so it can be dragged, and opened by a double click.
    if (shape.minimized) return HTCAPTION;
    if (contains(client_from_window(window, shape, m), p)) return HTCLIENT;
    if (contains(vscroll_rect(window, shape, m), p)) return HTVSCROLL;
    if (contains(hscroll_rect(window, shape, m), p)) return HTHSCROLL;
    if (contains(menu_bar_rect(window, shape, m), p)) return HTMENU;
    RECT cap = caption_rect(window, shape, m);
    if (contains(cap, p)) {
        int button = m.size_button;
        if ((shape.style & WS_SYSMENU) != 0 && p.x < cap.left + button) return HTSYSMENU;
        int right = cap.right;
        if ((shape.style & WS_MAXIMIZEBOX) != 0) {
            if (p.x >= right - button) return HTMAXBUTTON;
            // The minimize button lies left of the maximize button, or takes its place when there
            // is none. With the caption ending at 196 and buttons of 18, maximize starts at 178
            // and minimize at 160.
            right -= button;
        }
        if ((shape.style & WS_MINIMIZEBOX) != 0 && p.x >= right - button) return HTMINBUTTON;
        return HTCAPTION;
    }
    if ((shape.style & WS_THICKFRAME) != 0) {
        // Corners take a caption's height along each edge, as the sizing border does.
        int corner = m.caption_height;
        bool left = p.x < window.left + m.thick_frame;
        bool right = p.x >= window.right - m.thick_frame;
        bool top = p.y < window.top + m.thick_frame;
        bool bottom = p.y >= window.bottom - m.thick_frame;
        bool near_left = p.x < window.left + corner;
        bool near_right = p.x >= window.right - corner;
        bool near_top = p.y < window.top + corner;
        bool near_bottom = p.y >= window.bottom - corner;
        // Corners are tested before plain edges, which would otherwise claim their points. With
        // the defaults, a point 2 down and 15 across from the top left is a corner; 25 across is
        // the top edge.
        if ((top && near_left) || (left && near_top)) return HTTOPLEFT;
        if ((top && near_right) || (right && near_top)) return HTTOPRIGHT;
        if ((bottom && near_left) || (left && near_bottom)) return HTBOTTOMLEFT;
        if ((bottom && near_right) || (right && near_bottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // Left over are frames that do not size, and the square between two scroll bars.
    return HTBORDER;
}

} // namespace winsys::user
