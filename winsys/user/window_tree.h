// Every window of the machine by handle, and how they stand to each other:
// the desktop window at the root, top-level windows as its children in
// Z-order, each window's children in Z-order. Handles are 16-bit and not
// reused until the counter has gone round, so a stale handle stays invalid.
#pragma once

#include "winsys/user/window.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace winsys::user {

class WindowTree {
  public:
    explicit WindowTree(RECT screen);

    HWND desktop() const { return desktop_; }
    Window& desktop_window() { return *find(desktop_); }

    Window* find(HWND hwnd) const;
    bool is_window(HWND hwnd) const { return hwnd != desktop_ && find(hwnd) != nullptr; }
    // A fresh handle and record, not yet linked.
    Window* create();
    // Unlinks and forgets the window (its children must be gone already).
    void erase(HWND hwnd);

    // Z-order: `after` is HWND_TOP, HWND_BOTTOM or a sibling.
    void link(HWND hwnd, HWND parent, HWND after);
    void unlink(HWND hwnd);
    // The list the window stands in (its parent's, the desktop's for top-level ones).
    HWND container(HWND hwnd) const;
    const std::vector<HWND>& siblings(HWND hwnd) const;

    // The top-level window a window belongs to (itself when top-level).
    HWND top_level(HWND hwnd) const;
    bool is_child(HWND hwnd) const;
    bool is_descendant(HWND ancestor, HWND hwnd) const;
    // Visible: WS_VISIBLE on the window and every parent.
    bool is_visible(HWND hwnd) const;
    // Disabled: WS_DISABLED on the window or a parent.
    bool is_disabled(HWND hwnd) const;

    // Screen position of a window's parent client origin.
    POINT parent_origin(HWND hwnd) const;
    POINT client_origin(HWND hwnd) const;
    RECT screen_rect(HWND hwnd) const;
    RECT screen_client(HWND hwnd) const;

    // The deepest visible window under a screen point; 0 for the desktop.
    HWND window_from_point(POINT screen) const;
    // The screen area of the window (or its client area) that nothing covers:
    // clipped by every parent's client area, less the visible windows above
    // it and above each parent, less its visible children when asked.
    RectList visible_area(HWND hwnd, bool client_only, bool exclude_children) const;

    // Depth-first, parent before children, in Z-order.
    void for_each_in_order(const std::function<void(Window&)>& visit) const;
    // Handles of top-level windows, top first.
    std::vector<HWND> top_levels() const;
    std::vector<HWND> descendants_and_self(HWND hwnd) const; // parent first

  private:
    Window* window_or_null(HWND hwnd) const;

    std::unordered_map<HWND, std::unique_ptr<Window>> windows_;
    HWND desktop_ = 0;
    HWND next_handle_ = 0x0100;
};

} // namespace winsys::user
