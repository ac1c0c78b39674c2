// Activation and focus. Each WM_ACTIVATE names the window on the other side
// in LOWORD(lParam), whatever task it belongs to.
#include "winsys/user/activation.h"

#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

namespace winsys::user {

namespace {

// The low word names the window on the other side, but `minimized` describes the window that
// receives the message.
LPARAM other_side(HWND other, bool minimized) { return MAKELPARAM(other, minimized ? 1 : 0); }

} // namespace

Activation::Activation(WindowSystem& windows) : windows_(windows), tree_(windows.tree()) {}

// An unknown `hwnd` returns 0 and changes nothing; 0 itself is valid and leaves no window active.
HWND Activation::activate(HWND hwnd, WPARAM how) {
    HWND top = hwnd != 0 ? tree_.top_level(hwnd) : 0;
    if (hwnd != 0 && top == 0) return 0;
    const HWND old = active_;
    if (top == old) return old;
    const HTASK old_task = tree_.is_window(old) ? tree_.find(old)->task : 0;
    const HTASK new_task = top != 0 ? tree_.find(top)->task : 0;
    // Stored before any message goes out, because a handler may activate another window in turn.
    // The later tests of `active_ != top` notice that and stop, so the outer call does not
    // overwrite the newer activation.
    active_ = top;

    if (tree_.is_window(old)) {
        windows_.send(old, WM_NCACTIVATE, FALSE, 0);
        if (tree_.is_window(old))
            windows_.send(old, WM_ACTIVATE, WA_INACTIVE,
                          other_side(top, (tree_.find(old)->style & WS_MINIMIZE) != 0));
    }
    // Each handle is looked up again, since an earlier WM_ACTIVATEAPP may have destroyed the
    // window.
    auto tell_task = [&](HTASK task, BOOL active, HTASK other) {
        for (HWND t : tree_.top_levels()) {
            const Window* w = tree_.find(t);
            if (w != nullptr && w->task == task)
                windows_.send(t, WM_ACTIVATEAPP, static_cast<WPARAM>(active), other);
        }
    };
    if (old_task != new_task && old != 0) tell_task(old_task, FALSE, new_task);
    if (top == 0 || !tree_.is_window(top) || active_ != top) {
        if (top == 0 && focus_ != 0) set_focus(0);
        return old;
    }
    // SWP_NOACTIVATE because the activation is already under way here; this call is only to change
    // the order.
    windows_.set_window_pos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    raise_owned_windows(top);
    if (old_task != new_task) tell_task(new_task, TRUE, old_task);
    if (!tree_.is_window(top) || active_ != top) return old;
    windows_.send(top, WM_NCACTIVATE, TRUE, 0);
    if (!tree_.is_window(top) || active_ != top) return old;
    windows_.send(
        top, WM_ACTIVATE, how,
        other_side(tree_.is_window(old) ? old : 0, (tree_.find(top)->style & WS_MINIMIZE) != 0));
    // The focus does not stay in a window that is no longer active.
    if (focus_ != 0 && active_ == top && focus_ != top && !tree_.is_descendant(top, focus_)) set_focus(0);
    return tree_.is_window(old) ? old : 0;
}

void Activation::raise_owned_windows(HWND owner) {
    auto owned_by = [&](HWND h) {
        // Walks up the whole owner chain, so a dialog owned by a dialog of `owner` counts too.
        for (const Window* w = tree_.find(h); w != nullptr && w->owner != 0; w = tree_.find(w->owner))
            if (w->owner == owner) return true;
        return false;
    };
    std::vector<HWND> owned;
    for (HWND t : tree_.top_levels())
        if (owned_by(t)) owned.push_back(t);
    // Bottom-most first, so that each comes to the top above the one before.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (tree_.is_window(*it)) windows_.set_window_pos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Activation::activate_other_than(HWND hwnd) {
    const Window* w = tree_.find(hwnd);
    auto eligible = [&](HWND h) {
        const Window* o = tree_.find(h);
        return o != nullptr && h != hwnd && o->owner != hwnd && (o->style & WS_VISIBLE) != 0 &&
               (o->style & WS_DISABLED) == 0;
    };
    HWND next = 0;
    // The owner is taken even when minimized; only the search below passes over minimized windows.
    if (w != nullptr && w->owner != 0 && eligible(w->owner)) next = w->owner;
    for (HWND t : tree_.top_levels()) {
        if (next != 0) break;
        if (eligible(t) && (tree_.find(t)->style & WS_MINIMIZE) == 0) next = t;
    }
    // With no candidate `next` is 0, which leaves nothing active and drops the focus.
    activate(next);
}

HWND Activation::set_focus(HWND hwnd) {
    if (hwnd != 0 && !tree_.is_window(hwnd)) return 0;
    const HWND old = focus_;
    if (hwnd == old) return old;
    if (hwnd != 0) {
        HWND top = tree_.top_level(hwnd);
        if (top != active_) {
            activate(top);
            // Handlers run by the activation may already have put the focus here or destroyed the
            // window; either way nothing is left to do.
            if (focus_ == hwnd || !tree_.is_window(hwnd)) return tree_.is_window(old) ? old : 0;
        }
    }
    // Read again because the activation may have moved the focus: WM_KILLFOCUS must go to the
    // present holder, while the caller gets the one from before the call.
    const HWND before = focus_;
    focus_ = hwnd;
    if (tree_.is_window(before)) windows_.send(before, WM_KILLFOCUS, hwnd, 0);
    // A WM_KILLFOCUS handler can move the focus elsewhere or destroy `hwnd`, and then WM_SETFOCUS
    // would be untrue.
    if (hwnd != 0 && focus_ == hwnd && tree_.is_window(hwnd))
        windows_.send(hwnd, WM_SETFOCUS, before, 0);
    return tree_.is_window(old) ? old : 0;
}

void Activation::take_focus_from(HWND hwnd, HWND to) {
    if (focus_ != 0 && (focus_ == hwnd || tree_.is_descendant(hwnd, focus_))) set_focus(to);
}

// Clears the handles without sending messages or choosing a successor.
void Activation::forget_window(HWND hwnd) {
    if (active_ == hwnd) active_ = 0;
    if (focus_ == hwnd) focus_ = 0;
}

} // namespace winsys::user
