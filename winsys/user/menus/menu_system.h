// The machine's menus as the window layer shows them: the live menus, each
// window's menu bar in its frame and its system menu, the popups (windows
// of class "#32768") and the modal tracking of a menu by mouse and keys.
// One per window system; it plugs into the layer's hooks for its lifetime.
#pragma once

#include "winsys/user/menus/menu_layout.h"
#include "winsys/user/menus/menu_table.h"
#include "winsys/user/window_system.h"

#include <map>
#include <optional>

namespace winsys::user::menus {

inline constexpr char kPopupClass[] = "#32768";

class MenuTracker;

class MenuSystem {
  public:
    explicit MenuSystem(WindowSystem& windows);
    ~MenuSystem();
    MenuSystem(const MenuSystem&) = delete;
    MenuSystem& operator=(const MenuSystem&) = delete;

    WindowSystem& windows() { return windows_; }
    MenuTable& table() { return table_; }

    // A live menu from a module's menu template (by number or by name); 0
    // when there is none or no handle is left.
    HMENU load(HINSTANCE instance, LPCSTR name);
    // The live menu a handle stands for. A menu template's handle (what the
    // module layer's LoadMenu gives) becomes a live menu under that same
    // handle on first use.
    HMENU resolve(HMENU menu);
    Menu* find(HMENU menu);

    // GetSystemMenu: the window's own copy (made on first use), or with
    // `revert` back to the default (returns 0).
    HMENU system_menu(HWND hwnd, bool revert);
    // The window's system menu if it has its own copy or a system-menu box.
    HMENU system_menu_if_any(HWND hwnd);
    bool is_system_menu(HMENU menu) const;
    // What the item shows and obeys: its own flags, plus the system menu's
    // graying for the window's state (no Restore when normal, and so on).
    UINT effective_flags(HMENU menu, std::size_t index) const;

    TextMeasure measure() const;
    // The window's menu bar (screen coordinates) and its items' rectangles there.
    RECT bar_rect(HWND hwnd) const;
    std::vector<RECT> bar_items(HWND hwnd);
    // The system-menu box at the caption's left (screen coordinates).
    RECT system_box_rect(HWND hwnd) const;

    // The menu loop now running, if any.
    MenuTracker* tracker() { return tracker_; }
    bool tracking() const { return tracker_ != nullptr; }

    void paint_bar(HWND hwnd);
    void paint_popup(HWND popup, HDC dc);

    // TranslateAccelerator.
    bool translate_accelerator(HWND hwnd, HACCEL table, const MSG& msg);

  private:
    friend class MenuTracker;
    void menu_command(HWND hwnd, WPARAM command, LPARAM lparam);
    bool system_key(HWND hwnd, UINT message, WPARAM vk, LPARAM data);
    void window_released(HWND hwnd, HMENU menu);
    HMENU make_system_menu(HWND hwnd);

    WindowSystem& windows_;
    MenuTable table_;
    std::map<HWND, HMENU> system_menus_;
    MenuTracker* tracker_ = nullptr;
    HWND alt_pressed_in_ = 0; // Alt went down here with no key since
};

// The menus of the calling task's machine; null when none is set up.
MenuSystem* current_menu_system();

} // namespace winsys::user::menus
