// The mouse loops of window management: moving and sizing with an inverted
// outline, pressing a caption button, and the scroll bars' arrows, pages
// and thumbs. Each runs in the task of the window, reading its own queue
// with the mouse captured until the button comes up (Escape cancels).
#include "winsys/user/nonclient/window_manager.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "winsys/gdi/gdi_api.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/nonclient/scroll_bar_layout.h"
#include "winsys/user/window_constants.h"

namespace winsys::user::nonclient {

namespace {

// What a tracking method plugs into follow_mouse. The callbacks may refer to the caller's locals,
// since they run just while follow_mouse does.
struct MouseLoop {
    // Has no default and is called for each mouse move, so every user must set it; calling an
    // empty std::function throws.
    std::function<void(POINT)> moved;
    // Around any other message dispatched meanwhile (it may paint).
    std::function<void()> before_dispatch = [] {};
    std::function<void()> after_dispatch = [] {};
};

// Follows the mouse until the left button comes up; the release point, or
// nothing when the user cancelled or the window went.
std::optional<POINT> follow_mouse(WindowSystem& windows, HWND hwnd, const MouseLoop& loop) {
    // With the capture set, moves and the release arrive here even when the pointer leaves the
    // window.
    windows.input().set_capture(hwnd);
    std::optional<POINT> released;
    for (;;) {
        MSG msg{};
        if (!windows.messages().get_message(msg, 0, 0, 0)) {
            windows.messages().post_quit(
                static_cast<int>(msg.wParam)); // the loop above us must see it too
            break;
        }
        // The release is consumed here and not dispatched. `msg.pt` is in screen coordinates, as
        // are the points passed to `moved`.
        if (msg.message == WM_LBUTTONUP) {
            released = msg.pt;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            loop.moved(msg.pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (msg.wParam == VK_ESCAPE) break;
        } else if ((msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) &&
                   (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)) {
            // Just messages outside the mouse and keyboard ranges get this far. Other mouse and
            // key input is dropped, so the program does not react to it in the middle of a drag.
            loop.before_dispatch();
            windows.messages().dispatch(msg);
            loop.after_dispatch();
        }
        // A callback or a dispatched message may have destroyed the window. The result is then
        // empty, as after Escape, so callers must check is_window themselves.
        if (!windows.tree().is_window(hwnd)) break;
    }
    // A handler may have moved the capture to another window, which must keep it.
    if (windows.input().capture() == hwnd) windows.input().release_capture();
    return released;
}

// An outline of `thickness` inverted on the screen; drawn twice, it is gone.
void invert_outline(WindowSystem& windows, const RECT& r, int thickness) {
    const HDC dc = windows.painting().get_dc(0, false);
    if (dc == 0) return;
    const int w = width(r);
    const int h = height(r);
    // Keeps opposite strips from overlapping, as pixels inverted twice would look untouched. A
    // rectangle 100 by 6 with thickness 4 is drawn with 3, and the side strips then have height 0.
    const int t = std::min({thickness, w / 2, h / 2});
    if (t > 0) {
        PatBlt(dc, r.left, r.top, w, t, DSTINVERT);
        PatBlt(dc, r.left, r.bottom - t, w, t, DSTINVERT);
        // The side strips leave out the rows of the top and bottom ones, so the corners are
        // inverted once.
        PatBlt(dc, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
        PatBlt(dc, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
    }
    windows.painting().release_dc(0, dc);
}

// Moves just the edges named by `hit`; the opposite edge stays fixed and the span between them is
// clamped. With x from 100 to 300 and a minimum of 100, dragging the left edge by 150 asks for
// width 50, gets 100, and puts the left edge at 200.
RECT resized(const RECT& r, LRESULT hit, int dx, int dy, const MINMAXINFO& limits) {
    RECT out = r;
    // std::clamp needs low <= high, and the window may have answered with a maximum below its
    // minimum; the minimum then wins.
    const auto clamp_span = [](int span, int low, int high) { return std::clamp(span, low, std::max(low, high)); };
    const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
    const bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
    const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
    const bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
    if (left)
        out.left = static_cast<INT>(r.right - clamp_span(width(r) - dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    if (right)
        out.right = static_cast<INT>(r.left + clamp_span(width(r) + dx, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    if (top)
        out.top = static_cast<INT>(r.bottom - clamp_span(height(r) - dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    if (bottom)
        out.bottom = static_cast<INT>(r.top + clamp_span(height(r) + dy, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    return out;
}

POINT window_origin(WindowSystem& windows, HWND hwnd) {
    const RECT r = windows.tree().screen_rect(hwnd);
    return POINT{r.left, r.top};
}

} // namespace

// Nothing but the outline moves during the drag; the window itself is placed once, after the
// release.
void WindowManager::track_frame(HWND hwnd, LRESULT hit, POINT start) {
    const Window* w = windows_.tree().find(hwnd);
    if (w == nullptr) return;
    const bool moving = hit == HTCAPTION;
    const bool icon = (w->style & WS_MINIMIZE) != 0;
    const RECT original = windows_.tree().screen_rect(hwnd);
    // An icon has frame width 0, so the outline is given at least one pixel to be seen.
    const int thickness = std::max(1, frame_width(windows_.frame_shape(*w), windows_.settings().metrics));

    MINMAXINFO limits{};
    limits.ptMinTrackSize = POINT{static_cast<INT>(GetSystemMetrics(SM_CXMINTRACK)),
                                  static_cast<INT>(GetSystemMetrics(SM_CYMINTRACK))};
    // The default maximum lets the frame lie just outside the screen: 640 across with a thickness
    // of 4 allows 648.
    limits.ptMaxTrackSize = POINT{static_cast<INT>(width(windows_.settings().screen) + 2 * thickness),
                                  static_cast<INT>(height(windows_.settings().screen) + 2 * thickness)};
    // The window may change the limits. They matter for sizing alone, so a move does not ask.
    if (!moving) windows_.send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));

    RECT shown = original;
    invert_outline(windows_, shown, thickness);
    MouseLoop loop;
    loop.moved = [&](POINT p) {
        const int dx = p.x - start.x;
        const int dy = p.y - start.y;
        // Worked out from the original rectangle and the total mouse travel, so clamping at a
        // limit leaves no error behind when the mouse comes back.
        const RECT next = moving ? offset(original, dx, dy) : resized(original, hit, dx, dy, limits);
        if (same_rect(next, shown)) return;
        // The old outline must be inverted at its old place before `shown` changes, or it would
        // stay on the screen.
        invert_outline(windows_, shown, thickness);
        shown = next;
        invert_outline(windows_, shown, thickness);
    };
    // The outline is taken off while other messages run. If a window painted over it, the next
    // inversion would leave marks instead of removing it.
    loop.before_dispatch = [&] { invert_outline(windows_, shown, thickness); };
    loop.after_dispatch = [&] { invert_outline(windows_, shown, thickness); };
    const bool done = follow_mouse(windows_, hwnd, loop).has_value();
    if (!windows_.tree().is_window(hwnd)) return;
    invert_outline(windows_, shown, thickness);
    if (!done || same_rect(shown, original)) return;

    // `shown` is in screen coordinates, but the position is set relative to the parent: 130 under
    // a parent at 100 becomes 30.
    const POINT base = windows_.tree().parent_origin(hwnd);
    if (icon) {
        // Looked up again, since messages were handled in the loop. The place is kept with the
        // window as where its icon was put.
        if (Window* moved = windows_.tree().find(hwnd)) {
            moved->icon_place = POINT{static_cast<INT>(shown.left - base.x), static_cast<INT>(shown.top - base.y)};
            moved->has_icon_place = true;
        }
    }
    windows_.set_window_pos(hwnd, 0, shown.left - base.x, shown.top - base.y, width(shown), height(shown),
                            SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
}

// Shows the button pressed while the pointer is over it, and sends the command only if the release
// is over it too.
void WindowManager::track_caption_button(HWND hwnd, LRESULT hit) {
    FrameLook look = look_of(hwnd);
    const CaptionButton which = hit == HTMINBUTTON ? CaptionButton::minimize : CaptionButton::maximize;
    const RECT local = which == CaptionButton::minimize ? minimize_button(look) : maximize_button(look);
    if (is_empty(local)) return;
    const POINT origin = window_origin(windows_, hwnd);
    // Moved to screen coordinates once, to match the points follow_mouse delivers.
    const RECT box = offset(local, origin.x, origin.y);
    bool inside = true;
    const auto redraw = [&] {
        // Read afresh, so a title or active state changed during the loop is drawn correctly.
        FrameLook now = look_of(hwnd);
        now.pressed = inside ? which : CaptionButton::none;
        draw_look(hwnd, now, false);
    };
    redraw();
    MouseLoop loop;
    loop.moved = [&](POINT p) {
        if (contains(box, p) == inside) return;
        inside = !inside;
        redraw();
    };
    const auto released = follow_mouse(windows_, hwnd, loop);
    if (!windows_.tree().is_window(hwnd)) return;
    // The button is drawn released before the command goes out, and also after a cancel.
    inside = false;
    redraw();
    if (!released || !contains(box, *released)) return;
    const Window* w = windows_.tree().find(hwnd);
    // The same button restores a window that is already maximized.
    WPARAM command = which == CaptionButton::minimize ? SC_MINIMIZE
                     : (w->style & WS_MAXIMIZE) != 0  ? SC_RESTORE
                                                      : SC_MAXIMIZE;
    windows_.send(hwnd, WM_SYSCOMMAND, windows_.system_command(command), MAKELPARAM(released->x, released->y));
}

void WindowManager::track_scroll_bar(HWND hwnd, int which, POINT start) {
    const bool vertical = which == SB_VERT;
    // Returns a reference into the window, so that the thumb drag below can write `track` through
    // it.
    const auto bar_state = [vertical](Window& w) -> ScrollState& { return vertical ? w.vertical : w.horizontal; };
    Window* w = windows_.tree().find(hwnd);
    if (w == nullptr || !bar_state(*w).shown) return;
    const POINT origin = window_origin(windows_, hwnd);
    const FrameLook look = look_of(hwnd);
    const RECT whole{0, 0, static_cast<INT>(look.width), static_cast<INT>(look.height)};
    const RECT bar = vertical ? vscroll_rect(whole, look.shape, look.metrics) : hscroll_rect(whole, look.shape, look.metrics);
    // A copy: range and layout stay as they were at the press, even if the program changes the bar
    // while handling a request.
    const ScrollState state = bar_state(*w);
    const ScrollBarLayout layout = layout_bar(bar, state, state.pos, vertical ? BarAxis::vertical : BarAxis::horizontal);
    const ScrollPart part = part_at(layout, POINT{static_cast<INT>(start.x - origin.x), static_cast<INT>(start.y - origin.y)});
    const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    // The code travels in wParam and the position in the low word of lParam.
    const auto request = [&](WPARAM code, int pos) {
        windows_.send(hwnd, message, code, MAKELPARAM(static_cast<WORD>(pos), 0));
    };
    MouseLoop loop;
    switch (part) {
    case ScrollPart::none: return;
    case ScrollPart::up_arrow:
    case ScrollPart::down_arrow:
    case ScrollPart::page_up:
    case ScrollPart::page_down: {
        const WPARAM code = part == ScrollPart::up_arrow     ? SB_LINEUP
                            : part == ScrollPart::down_arrow ? SB_LINEDOWN
                            : part == ScrollPart::page_up    ? SB_PAGEUP
                                                             : SB_PAGEDOWN;
        // Sent once, at the press; the loop then just waits for the release.
        request(code, 0);
        loop.moved = [](POINT) {};
        follow_mouse(windows_, hwnd, loop);
        break;
    }
    case ScrollPart::thumb: {
        int tracked = state.pos;
        loop.moved = [&](POINT p) {
            // The thumb's start is shifted by the mouse travel. Both points are screen
            // coordinates, so the window's origin cancels out: a start of 40, pressed at 300 and
            // now at 325, gives 65.
            const int pos = position_for_thumb_start(layout, state, thumb_start(layout) + along(layout, p) - along(layout, start));
            if (pos == tracked) return;
            tracked = pos;
            Window* tw = windows_.tree().find(hwnd);
            if (tw == nullptr) return;
            // Stored before drawing because look_of takes the thumb from `track`. The bar follows
            // the mouse before the program hears of it.
            bar_state(*tw).track = static_cast<INT>(pos);
            draw_look(hwnd, look_of(hwnd), true);
            request(SB_THUMBTRACK, pos);
        };
        const bool released = follow_mouse(windows_, hwnd, loop).has_value();
        if (!windows_.tree().is_window(hwnd)) return;
        // A cancelled drag sends no final position.
        if (released) request(SB_THUMBPOSITION, tracked);
        // The thumb rests where the program put the position.
        if (Window* tw = windows_.tree().find(hwnd)) bar_state(*tw).track = bar_state(*tw).pos;
        draw_look(hwnd, look_of(hwnd), true);
        break;
    }
    }
    // Ends the scroll after a release and after Escape alike, unless a handler destroyed the
    // window.
    if (windows_.tree().is_window(hwnd)) request(SB_ENDSCROLL, 0);
}

} // namespace winsys::user::nonclient
