// The one active window and the focus of the machine. Activation goes out
// before it comes in: the old window hears WM_NCACTIVATE and WM_ACTIVATE
// (inactive) first, then on a change of task WM_ACTIVATEAPP reaches both
// tasks' top-level windows, then the new window comes to the top and hears
// WM_NCACTIVATE and WM_ACTIVATE.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::user {

class WindowSystem;
class WindowTree;

class Activation {
  public:
    explicit Activation(WindowSystem& windows);
    Activation(const Activation&) = delete;
    Activation& operator=(const Activation&) = delete;

    HWND active() const { return active_; }
    HWND focus() const { return focus_; }
    // Activates the top-level window of `hwnd` (0: none); returns the one
    // active before.
    HWND activate(HWND hwnd, WPARAM how = 1 /* WA_ACTIVE */);
    // Activates the window's owner, or else the first visible, enabled,
    // unminimized top-level window other than `hwnd` and those it owns.
    void activate_other_than(HWND hwnd);
    HWND set_focus(HWND hwnd);
    // The focus leaves `hwnd` and its descendants (for `to`, or nowhere).
    void take_focus_from(HWND hwnd, HWND to = 0);

    // A window went: it is neither active nor the focus.
    void forget_window(HWND hwnd);

  private:
    // The windows `owner` owns (and theirs) stay above it, in their order.
    void raise_owned_windows(HWND owner);
    WindowSystem& windows_;
    WindowTree& tree_;
    HWND active_ = 0;
    HWND focus_ = 0;
};

} // namespace winsys::user
