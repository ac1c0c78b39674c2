// The "scrollbar" class: a bar of its own with a range and a position,
// telling its parent WM_VSCROLL or WM_HSCROLL (wParam = request, lParam =
// MAKELONG(position, bar)) while an arrow or the track is held, repeating on
// a timer, and while the thumb is dragged. The parent moves the position.
#include "winsys/user/controls/control_drawing.h"
#include "winsys/user/controls/control_procedures.h"
#include "winsys/user/controls/control_window.h"
#include "winsys/user/user_api.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

constexpr UINT kRepeatTimer = 1;
// The pause before the first repeat is longer, so that a short click scrolls only once.
constexpr UINT kFirstRepeat = 400; // ms
constexpr UINT kRepeat = 50;

// pos is the position the program set, and only SBM_SETPOS and SBM_SETRANGE change it. track_pos
// is where a drag has got to and counts only while the thumb is held.
struct ScrollBarState : ControlState {
    int min = 0;
    int max = 0;
    int pos = 0;
    ScrollPart pressed = ScrollPart::none;
    bool tracking = false;
    int grab = 0;  // where in the thumb the mouse took it
    int track_pos = 0;
};

bool vertical(HWND hwnd) { return (style_of(hwnd) & SBS_VERT) != 0; }

// The arrows are squares, so their length is the bar's thickness: the width of a vertical bar, the
// height of a horizontal one.
ScrollBarGeometry geometry(HWND hwnd, const ScrollBarState& s, int pos) {
    RECT client;
    GetClientRect(hwnd, &client);
    const bool v = vertical(hwnd);
    const int arrow = v ? client.right - client.left : client.bottom - client.top;
    return scroll_bar_geometry(client, v, s.min, s.max, pos, arrow);
}

// The parent handles this before it returns and may call back with SBM_SETPOS or destroy the bar,
// so callers use no state after it.
void tell_parent(HWND hwnd, WPARAM request, int pos) {
    HWND parent = GetParent(hwnd);
    if (parent == 0) return;
    SendMessage(parent, vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, request, MAKELONG(static_cast<WORD>(pos), hwnd));
}

void paint(HWND hwnd, ScrollBarState& s) {
    ControlPaint p(hwnd, s.font);
    control_colours(hwnd, p.dc(), CTLCOLOR_SCROLLBAR);
    // During a drag the thumb follows the mouse, even if the parent does not move the position
    // until the release.
    const int shown = s.pressed == ScrollPart::thumb ? s.track_pos : s.pos;
    draw_scroll_bar(p.dc(), geometry(hwnd, s, shown), s.pressed, IsWindowEnabled(hwnd) != FALSE);
}

// Returns the previous position, as SBM_SETPOS must. The limits are put in order first because
// std::clamp needs the lower one first and a program may set a reversed range.
int set_pos(HWND hwnd, ScrollBarState& s, int pos, bool redraw) {
    const int old = s.pos;
    s.pos = std::clamp(pos, std::min(s.min, s.max), std::max(s.min, s.max));
    if (redraw && s.pos != old) InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

} // namespace

LRESULT CALLBACK scrollbar_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ScrollBarState* s = control_state<ScrollBarState>(hwnd, message);
    if (s == nullptr) return DefWindowProc(hwnd, message, wparam, lparam);
    if (auto r = handle_font_message(hwnd, *s, message, wparam, lparam)) return *r;
    switch (message) {
    case WM_NCDESTROY: {
        const LRESULT r = DefWindowProc(hwnd, message, wparam, lparam);
        release_control_state(hwnd);
        return r;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT p{static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam))};
        const ScrollBarGeometry g = geometry(hwnd, *s, s->pos);
        s->pressed = hit_scroll_bar(g, p);
        if (s->pressed == ScrollPart::none) return 0;
        if ((style_of(hwnd) & WS_TABSTOP) != 0 && GetFocus() != hwnd) SetFocus(hwnd);
        s->tracking = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s->pressed == ScrollPart::thumb) {
            // Remembers where in the thumb the mouse took hold, so it does not jump at the first
            // move: a press at y = 47 on a thumb starting at 42 gives 5.
            s->grab = g.vertical ? p.y - g.thumb.top : p.x - g.thumb.left;
            s->track_pos = s->pos;
            return 0;
        }
        // The timer starts before the parent is told, since the state may be gone afterwards.
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
        tell_parent(hwnd, scroll_request(s->pressed), s->pos);
        return 0;
    }
    case WM_TIMER:
        if (wparam == kRepeatTimer && s->tracking && s->pressed != ScrollPart::thumb) {
            // Setting the same timer again replaces the first long wait with the short one. The
            // pressed part is not tested again, so the repeats go on until the release, wherever
            // the mouse is.
            SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
            tell_parent(hwnd, scroll_request(s->pressed), s->pos);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (s->tracking && s->pressed == ScrollPart::thumb) {
            const ScrollBarGeometry g = geometry(hwnd, *s, s->pos);
            // Measured from the start of the track; less the grab, it is the thumb's own offset.
            // With the track at 16, y = 50 and a grab of 5 give 50 - 16 - 5 = 29.
            const int along = g.vertical ? static_cast<INT>(HIWORD(lparam)) - g.track.top : static_cast<INT>(LOWORD(lparam)) - g.track.left;
            const int pos = scroll_position_at(g, along - s->grab);
            // Moves within the same position are not reported, which spares the parent needless
            // scrolling.
            if (pos != s->track_pos) {
                s->track_pos = pos;
                InvalidateRect(hwnd, nullptr, FALSE);
                tell_parent(hwnd, SB_THUMBTRACK, pos);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            // The part and position are copied and the state is reset before anything is sent,
            // because the parent may destroy the bar in its answer.
            const ScrollPart part = s->pressed;
            const int track_pos = s->track_pos;
            s->tracking = false;
            s->pressed = ScrollPart::none;
            KillTimer(hwnd, kRepeatTimer);
            ReleaseCapture();
            InvalidateRect(hwnd, nullptr, FALSE);
            // The final position goes out before SB_ENDSCROLL. The bar does not adopt it: unless
            // the parent answers with SBM_SETPOS, the thumb is drawn back at pos.
            if (part == ScrollPart::thumb) tell_parent(hwnd, SB_THUMBPOSITION, track_pos);
            tell_parent(hwnd, SB_ENDSCROLL, 0);
        }
        return 0;
    case WM_KEYDOWN: {
        WPARAM request;
        switch (wparam) {
        case VK_UP:
        case VK_LEFT: request = SB_LINEUP; break;
        case VK_DOWN:
        case VK_RIGHT: request = SB_LINEDOWN; break;
        case VK_PRIOR: request = SB_PAGEUP; break;
        case VK_NEXT: request = SB_PAGEDOWN; break;
        case VK_HOME: request = SB_TOP; break;
        case VK_END: request = SB_BOTTOM; break;
        default: return DefWindowProc(hwnd, message, wparam, lparam);
        }
        // A key acts like a short press: one request, then the end of scrolling. Holding the key
        // repeats the pair.
        tell_parent(hwnd, request, s->pos);
        tell_parent(hwnd, SB_ENDSCROLL, 0);
        return 0;
    }
    case SBM_SETPOS: return set_pos(hwnd, *s, static_cast<INT>(wparam), lparam != 0);
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE:
        s->min = static_cast<INT>(LOWORD(lparam));
        s->max = static_cast<INT>(HIWORD(lparam));
        // Pulls the position into the new range: 80 becomes 50 when the range is now 0 to 50. It
        // does not redraw, as wParam decides that below.
        set_pos(hwnd, *s, s->pos, false);
        if (wparam != 0) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case SBM_GETRANGE: return MAKELONG(static_cast<WORD>(s->min), static_cast<WORD>(s->max));
    case SBM_ENABLE_ARROWS: return TRUE;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

} // namespace winsys::user::controls
