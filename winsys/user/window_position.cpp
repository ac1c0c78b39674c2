// SetWindowPos: WM_WINDOWPOSCHANGING, the change, what it uncovers repainted,
// WM_WINDOWPOSCHANGED (whose default handling sends WM_SIZE and WM_MOVE),
// then the activation of a window being shown.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

namespace {

// Where the window now stands in its list relative to `after`.
bool already_placed(const std::vector<HWND>& list, HWND hwnd, HWND after) {
    auto it = std::find(list.begin(), list.end(), hwnd);
    // A window not in the list is never in place, so the caller goes on to link it.
    if (it == list.end()) return false;
    if (after == HWND_TOP) return it == list.begin();
    if (after == HWND_BOTTOM) return it + 1 == list.end();
    // In place means directly below `after`. In the list 5, 7, 9, window 7 is placed after 5 but
    // not after 9.
    return it != list.begin() && *(it - 1) == after;
}

} // namespace

bool WindowSystem::set_window_pos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return false;
    // No separate topmost layer is kept, so both values mean the top of the ordinary order.
    if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) after = HWND_TOP;
    // Requests that would change nothing are turned into their SWP_NO flags here, so the later
    // steps and the handler see only real changes.
    if ((flags & SWP_NOMOVE) == 0 && x == w->rect.left && y == w->rect.top) flags |= SWP_NOMOVE;
    if ((flags & SWP_NOSIZE) == 0 && cx == width(w->rect) && cy == height(w->rect)) flags |= SWP_NOSIZE;
    if ((flags & SWP_NOZORDER) == 0 && (after == hwnd || already_placed(tree_.siblings(hwnd), hwnd, after)))
        flags |= SWP_NOZORDER;
    const bool visible_now = (w->style & WS_VISIBLE) != 0;
    if ((flags & SWP_SHOWWINDOW) != 0 && visible_now) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) != 0 && !visible_now) flags &= ~SWP_HIDEWINDOW;
    constexpr UINT kChanges = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
    const bool nothing = (flags & kChanges) == kChanges &&
                         (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) == 0;
    // Without a change no position messages are sent, but the call can still activate: raising a
    // visible window that is already on top takes this path.
    if (nothing) {
        if ((flags & SWP_NOACTIVATE) == 0 && !tree_.is_child(hwnd) && visible_now)
            activation_.activate(hwnd);
        return true;
    }

    WINDOWPOS pos{hwnd, after, static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(cx),
                  static_cast<INT>(cy), flags};
    // Unchanged parts carry the current values, so the handler sees real coordinates and a
    // frame-only change rebuilds the same rectangle below.
    if ((flags & SWP_NOMOVE) != 0) { pos.x = w->rect.left; pos.y = w->rect.top; }
    if ((flags & SWP_NOSIZE) != 0) { pos.cx = static_cast<INT>(width(w->rect)); pos.cy = static_cast<INT>(height(w->rect)); }
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    w = tree_.find(hwnd);
    if (w == nullptr) return false;
    // The handler may have edited the position, the order or the flags, so from here on pos counts
    // and not the arguments.
    flags = pos.flags;

    // The old state is taken after the send, since the handler may itself have moved or hidden the
    // window.
    const bool was_visible = tree_.is_visible(hwnd);
    const RECT old_screen = tree_.screen_rect(hwnd);
    const RECT old_rect = w->rect;
    const RECT old_client = w->client;
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) || (flags & SWP_FRAMECHANGED) != 0) {
        RECT rect{pos.x, pos.y, static_cast<INT>(pos.x + std::max<int>(pos.cx, 0)),
                  static_cast<INT>(pos.y + std::max<int>(pos.cy, 0))};
        w->rect = rect;
        // A pure move shifts the client area with the frame and sends no WM_NCCALCSIZE. Going from
        // (10, 10) to (30, 15) shifts it by 20 and 5. A resize or SWP_FRAMECHANGED asks the
        // procedure again.
        if ((flags & SWP_NOSIZE) != 0 && (flags & SWP_FRAMECHANGED) == 0) {
            w->client = offset(old_client, rect.left - old_rect.left, rect.top - old_rect.top);
        } else {
            RECT client = calc_client(hwnd, rect);
            w = tree_.find(hwnd);
            if (w == nullptr) return false;
            w->client = client;
        }
    }
    if ((flags & SWP_NOZORDER) == 0) tree_.link(hwnd, w->parent, pos.hwndInsertAfter);
    // The style bit flips only after the geometry and order are set, so the visibility test below
    // sees the final state.
    if ((flags & SWP_SHOWWINDOW) != 0) w->style |= WS_VISIBLE;
    if ((flags & SWP_HIDEWINDOW) != 0) w->style &= ~WS_VISIBLE;

    const bool moved = w->rect.left != old_rect.left || w->rect.top != old_rect.top;
    const bool sized = width(w->rect) != width(old_rect) || height(w->rect) != height(old_rect);
    const bool client_sized = width(w->client) != width(old_client) || height(w->client) != height(old_client);
    const bool client_moved = w->client.left != old_client.left || w->client.top != old_client.top;
    if ((flags & SWP_NOREDRAW) == 0) {
        const bool visible = tree_.is_visible(hwnd);
        // The old area is exposed only if the window was really on screen, counting its parents,
        // and may have left some of it uncovered.
        if (was_visible && (moved || sized || !visible || (flags & SWP_NOZORDER) == 0))
            painting_.expose(old_screen, hwnd);
        if (visible) {
            const UINT cs = w->window_class->style;
            // CS_HREDRAW and CS_VREDRAW force a full repaint only when the client width or height
            // respectively has changed.
            const bool full = (flags & SWP_SHOWWINDOW) != 0 || moved || (flags & SWP_NOZORDER) == 0 ||
                              (flags & SWP_FRAMECHANGED) != 0 || client_moved ||
                              (width(w->client) != width(old_client) && (cs & CS_HREDRAW) != 0) ||
                              (height(w->client) != height(old_client) && (cs & CS_VREDRAW) != 0);
            if (full) {
                painting_.invalidate_whole(hwnd);
            } else if (sized || client_sized) {
                // Only what the growth uncovered, and the frame.
                RECT now{0, 0, static_cast<INT>(width(w->client)), static_cast<INT>(height(w->client))};
                RECT before{0, 0, static_cast<INT>(width(old_client)), static_cast<INT>(height(old_client))};
                // Growing from 100 by 80 to 120 by 80 marks just the strip from x = 100 to 120.
                // Shrinking leaves nothing to subtract, so only the frame is marked.
                for (const RECT& r : subtract(now, before))
                    painting_.mark_update(*w, r, true);
                painting_.mark_frame(*w);
            }
        }
    }
    // A client resize reports a WM_SIZE even when the outer size stayed (a scroll bar came or went).
    if (client_sized) pos.flags &= ~SWP_NOSIZE;
    // The client area can move while the window stays, for example when the frame changes, and
    // clearing the flag lets WM_MOVE follow.
    if (moved || client_moved) pos.flags &= ~SWP_NOMOVE;
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = static_cast<INT>(width(w->rect));
    pos.cy = static_cast<INT>(height(w->rect));
    const bool hidden = (flags & SWP_HIDEWINDOW) != 0;
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!tree_.is_window(hwnd)) return true;

    // A hidden active window gives up activation even under SWP_NOACTIVATE; that flag only stops
    // this window from being activated.
    if (hidden && hwnd == activation_.active())
        activation_.activate_other_than(hwnd);
    else if ((flags & SWP_NOACTIVATE) == 0 && !tree_.is_child(hwnd) && tree_.is_visible(hwnd))
        activation_.activate(hwnd);
    return true;
}

// A menu bar changes the frame, so the client area.
bool WindowSystem::set_menu(HWND hwnd, HMENU menu) {
    Window* w = tree_.find(hwnd);
    // For a child the same field is its control id, which a menu handle would overwrite.
    if (w == nullptr || (w->style & WS_CHILD) != 0) return false;
    w->id = menu;
    // SWP_FRAMECHANGED keeps this call from being dropped as a no-op and makes the client area be
    // calculated again with the window rectangle unchanged.
    set_window_pos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

} // namespace winsys::user
