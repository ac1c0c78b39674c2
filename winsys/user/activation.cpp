// The one active window, focus and capture of the machine. Activation goes
// out before it comes in: the old window hears WM_NCACTIVATE and WM_ACTIVATE
// (inactive) first, then on a change of task WM_ACTIVATEAPP reaches both
// tasks' top-level windows, then the new window comes to the top and hears
// WM_NCACTIVATE and WM_ACTIVATE; each WM_ACTIVATE names the window on the
// other side in LOWORD(lParam), whatever task it belongs to.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

namespace winsys::user {

namespace {

// Packs a WM_ACTIVATE lParam: the other window in the low word, and 1 in the high word if the
// window that gets the message is minimized.
LPARAM other_side(HWND other, bool minimized) { return MAKELPARAM(other, minimized ? 1 : 0); }

} // namespace

// Moves activation to the top-level window above `hwnd`, or to none when `hwnd` is 0. Each message
// sent here can run a handler that destroys windows or activates another one, so handles are
// checked again after the sends. `how` reaches the new window as the wParam of WM_ACTIVATE.
HWND WindowSystem::activate(HWND hwnd, WPARAM how) {
    HWND top = hwnd != 0 ? tree_.top_level(hwnd) : 0;
    if (hwnd != 0 && top == 0) return 0;
    const HWND old = active_;
    if (top == old) return old;
    // Both tasks are read before the first message, while the old window can still be looked up.
    const HTASK old_task = tree_.is_window(old) ? tree_.find(old)->task : 0;
    const HTASK new_task = top != 0 ? tree_.find(top)->task : 0;
    // Set before any message goes out: a handler that activates another window changes active_,
    // and the tests against `top` below then stop this outer call.
    active_ = top;

    if (tree_.is_window(old)) {
        send(old, WM_NCACTIVATE, FALSE, 0);
        if (tree_.is_window(old))
            send(old, WM_ACTIVATE, WA_INACTIVE,
                 other_side(top, (tree_.find(old)->style & WS_MINIMIZE) != 0));
    }
    auto tell_task = [&](HTASK task, BOOL active, HTASK other) {
        for (HWND t : tree_.top_levels()) {
            const Window* w = tree_.find(t);
            if (w != nullptr && w->task == task) send(t, WM_ACTIVATEAPP, static_cast<WPARAM>(active), other);
        }
    };
    if (old_task != new_task && old != 0) tell_task(old_task, FALSE, new_task);
    // Ends here on a plain deactivation, when `top` was destroyed by a handler, or when a handler
    // activated something else. Only the first case clears the focus; in the last, the nested call
    // has already settled it.
    if (top == 0 || !tree_.is_window(top) || active_ != top) {
        if (top == 0 && focus_ != 0) set_focus(0);
        return old;
    }
    // Changes the Z order only; SWP_NOACTIVATE keeps the move from starting another activation.
    set_window_pos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (old_task != new_task) tell_task(new_task, TRUE, old_task);
    if (!tree_.is_window(top) || active_ != top) return old;
    send(top, WM_NCACTIVATE, TRUE, 0);
    if (!tree_.is_window(top) || active_ != top) return old;
    send(top, WM_ACTIVATE, how, other_side(tree_.is_window(old) ? old : 0, (tree_.find(top)->style & WS_MINIMIZE) != 0));
    // The focus does not stay in a window that is no longer active.
    if (focus_ != 0 && active_ == top && focus_ != top && !tree_.is_descendant(top, focus_)) set_focus(0);
    return tree_.is_window(old) ? old : 0;
}

// Finds a successor for a window that is going away: its owner if that can take activation,
// otherwise the first eligible top-level window that is not minimized. Windows owned by `hwnd` are
// passed over. With no candidate, next stays 0 and activate(0) leaves nothing active.
void WindowSystem::activate_other_than(HWND hwnd) {
    const Window* w = tree_.find(hwnd);
    auto eligible = [&](HWND h) {
        const Window* o = tree_.find(h);
        return o != nullptr && h != hwnd && o->owner != hwnd && (o->style & WS_VISIBLE) != 0 &&
               (o->style & WS_DISABLED) == 0;
    };
    HWND next = 0;
    if (w != nullptr && w->owner != 0 && eligible(w->owner)) next = w->owner;
    for (HWND t : tree_.top_levels()) {
        if (next != 0) break;
        if (eligible(t) && (tree_.find(t)->style & WS_MINIMIZE) == 0) next = t;
    }
    activate(next);
}

// Focus lives inside the active window, so the window's top level is activated first if need be.
// The return value is the holder at entry, or 0 if it has been destroyed since.
HWND WindowSystem::set_focus(HWND hwnd) {
    if (hwnd != 0 && !tree_.is_window(hwnd)) return 0;
    const HWND old = focus_;
    if (hwnd == old) return old;
    if (hwnd != 0) {
        HWND top = tree_.top_level(hwnd);
        if (top != active_) {
            activate(top);
            // A handler run by the activation may already have put the focus here, or destroyed
            // the window.
            if (focus_ == hwnd || !tree_.is_window(hwnd)) return tree_.is_window(old) ? old : 0;
        }
    }
    // Read again because activate() clears a focus left outside the new window. Moving from a
    // child of A to a child of B, A's child hears WM_KILLFOCUS with 0 during the activation,
    // `before` is 0 here, and B's child gets WM_SETFOCUS with 0.
    const HWND before = focus_;
    focus_ = hwnd;
    if (tree_.is_window(before)) send(before, WM_KILLFOCUS, hwnd, 0);
    // Skipped if the WM_KILLFOCUS handler moved the focus on or destroyed the window.
    if (hwnd != 0 && focus_ == hwnd && tree_.is_window(hwnd)) send(hwnd, WM_SETFOCUS, before, 0);
    return tree_.is_window(old) ? old : 0;
}

// A handle that is not a window releases the capture.
HWND WindowSystem::set_capture(HWND hwnd) {
    HWND old = capture_;
    capture_ = tree_.is_window(hwnd) ? hwnd : 0;
    return tree_.is_window(old) ? old : 0;
}

void WindowSystem::release_capture() { capture_ = 0; }

HCURSOR WindowSystem::set_cursor(HCURSOR cursor) {
    HCURSOR old = cursor_;
    cursor_ = cursor;
    return old;
}

int WindowSystem::show_cursor(bool show) {
    cursor_count_ += show ? 1 : -1;
    return cursor_count_;
}

// Returns whether the window was disabled before the call, not whether the call succeeded; an
// unknown window also gives false.
bool WindowSystem::enable_window(HWND hwnd, bool enable) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return false;
    const bool was_disabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state: enabling an enabled window compares false with false and sends
    // no WM_ENABLE.
    if (was_disabled == !enable) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window may keep neither the focus, its own or a descendant's, nor the
        // capture. set_focus runs handlers that may destroy the window, so `w` is not used after
        // this point.
        if (focus_ != 0 && (focus_ == hwnd || tree_.is_descendant(hwnd, focus_))) set_focus(0);
        if (capture_ == hwnd) capture_ = 0;
    }
    send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

} // namespace winsys::user
