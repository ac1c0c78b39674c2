// ShowWindow with every show command, the minimized and maximized states,
// and EnableWindow.
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"
#include "winsys/user/window_system.h"

#include <algorithm>

namespace winsys::user {

// A child fills its parent's client area, in the parent's coordinates; other windows fill the
// screen. With a 640 by 480 screen and a frame of 4 the result is -4,-4,644,484.
RECT WindowSystem::maximized_rect(HWND hwnd) {
    const Window* w = tree_.find(hwnd);
    RECT area = w != nullptr && w->parent != 0 ? RECT{0, 0, static_cast<INT>(width(tree_.find(w->parent)->client)),
                                                       static_cast<INT>(height(tree_.find(w->parent)->client))}
                                               : settings_.screen;
    // The frame lies just off the screen, as a maximized window's does.
    int f = w != nullptr ? frame_width(FrameShape{w->style}, settings_.metrics) : 0;
    return RECT{static_cast<INT>(area.left - f), static_cast<INT>(area.top - f), static_cast<INT>(area.right + f),
                static_cast<INT>(area.bottom + f)};
}

// The place is chosen once and remembered, so a window minimized again returns to it. With an icon
// size of 32 the slots are 76 wide, at x = 22, 98, 174 and so on; in an area 480 high, y is 480 -
// 32 - 26 = 422.
RECT WindowSystem::icon_rect(Window& w) {
    const int icon = settings_.metrics.icon_size;
    if (!w.has_icon_place) {
        // The first free slot along the bottom of the screen (or the parent).
        const int slot_width = icon + 44;
        std::vector<int> taken;
        for (HWND s : tree_.siblings(w.handle)) {
            const Window* o = tree_.find(s);
            if (o != nullptr && o != &w && (o->style & WS_MINIMIZE) != 0 && o->has_icon_place)
                taken.push_back(o->icon_place.x);
        }
        RECT area = w.parent != 0 ? tree_.find(w.parent)->client : settings_.screen;
        int slot = 0;
        while (std::find(taken.begin(), taken.end(), slot * slot_width + 22) != taken.end()) ++slot;
        w.icon_place = POINT{static_cast<INT>(slot * slot_width + 22), static_cast<INT>(height(area) - icon - 26)};
        w.has_icon_place = true;
    }
    return RECT{w.icon_place.x, w.icon_place.y, static_cast<INT>(w.icon_place.x + icon),
                static_cast<INT>(w.icon_place.y + icon)};
}

// Puts the window in the state the command asks for (minimized, maximized
// or normal), showing it and activating it when asked.
void WindowSystem::apply_state(HWND hwnd, UINT command, bool activate_it, bool show) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return;
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool maximized = (w->style & WS_MAXIMIZE) != 0;
    // The current rectangle is the default, so a command that changes no state, such as SW_SHOW,
    // leaves the window where it is.
    RECT target = w->rect;
    DWORD state = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (!minimized) {
            // Saved only when leaving the normal state. Going from maximized to minimized keeps
            // the earlier rectangle, so a later restore does not bring back the maximized size.
            if (!maximized) w->normal_rect = w->rect;
            state = WS_MINIMIZE;
            target = icon_rect(*w);
        }
        break;
    case SW_SHOWMAXIMIZED:
        if (!maximized) {
            if (!minimized) w->normal_rect = w->rect;
            state = WS_MAXIMIZE;
            target = maximized_rect(hwnd);
            MINMAXINFO mmi{};
            mmi.ptMaxSize = POINT{static_cast<INT>(width(target)), static_cast<INT>(height(target))};
            mmi.ptMaxPosition = POINT{target.left, target.top};
            mmi.ptMaxTrackSize = mmi.ptMaxSize;
            // The procedure may change the proposed size and position through this pointer. The
            // structure is on the stack, which works because send returns only after the call; the
            // track size is not read back.
            send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                          static_cast<INT>(mmi.ptMaxPosition.x + mmi.ptMaxSize.x),
                          static_cast<INT>(mmi.ptMaxPosition.y + mmi.ptMaxSize.y)};
            // The procedure may have destroyed the window during the send.
            w = tree_.find(hwnd);
            if (w == nullptr) return;
        }
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
        if (minimized || maximized) {
            state = 0;
            target = w->normal_rect;
        }
        break;
    default: break;
    }
    // Must be worked out before the next line overwrites the bits it compares with.
    const bool state_changed = state != (w->style & (WS_MINIMIZE | WS_MAXIMIZE));
    w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | state;
    UINT flags = SWP_NOZORDER;
    if (state_changed) flags |= SWP_FRAMECHANGED;
    if (show) flags |= SWP_SHOWWINDOW;
    if (!activate_it) flags |= SWP_NOACTIVATE;
    if (state == WS_MINIMIZE) activation_.take_focus_from(hwnd);
    set_window_pos(hwnd, HWND_TOP, target.left, target.top, width(target), height(target), flags);
    // Reached by the commands that minimize without activating; if the window was the active one,
    // another takes over.
    if (state_changed && !activate_it && state == WS_MINIMIZE && hwnd == activation_.active())
        activation_.activate_other_than(hwnd);
}

// Returns whether the window was visible before, not whether the command worked: showing a hidden
// window gives false.
bool WindowSystem::show_window(HWND hwnd, UINT command) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr || hwnd == tree_.desktop()) return false;
    const bool was_visible = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE) {
        if (!was_visible) return false;
        send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        // The WM_SHOWWINDOW handler may have destroyed the window.
        if (tree_.is_window(hwnd))
            set_window_pos(hwnd, 0, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    const bool activate_it = command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOW ||
                             command == SW_SHOWMINIMIZED || command == SW_SHOWMAXIMIZED;
    if (!was_visible) {
        send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!tree_.is_window(hwnd)) return false;
    }
    // A child window is shown but not activated, whatever the command.
    apply_state(hwnd, command, activate_it && !tree_.is_child(hwnd), true);
    return was_visible;
}

// Returns whether the window was disabled before the call; an unknown window gives false.
bool WindowSystem::enable_window(HWND hwnd, bool enable) {
    Window* w = tree_.find(hwnd);
    if (w == nullptr) return false;
    const bool was_disabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state, so no WM_ENABLE is sent: enabling an enabled window compares
    // false with false and returns false.
    if (was_disabled == !enable) return was_disabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled window gives up the focus and the mouse capture before it hears of the change
        // through WM_ENABLE.
        activation_.take_focus_from(hwnd);
        if (input_.capture() == hwnd) input_.release_capture();
    }
    send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

} // namespace winsys::user
