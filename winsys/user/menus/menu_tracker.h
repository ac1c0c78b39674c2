// The menu loop: while a window's menu bar or system menu is open, the
// owner's task reads its own queue here, with the mouse captured, and the
// keys and clicks move the highlight, open and close popups and choose an
// item. The owner hears WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT on
// every highlight change and, once the loop is over, the chosen command.
#pragma once

#include "winsys/user/menus/menu_layout.h"
#include "winsys/user/user_types.h"

#include <optional>
#include <vector>

namespace winsys::user::menus {

class MenuSystem;

struct OpenPopup {
    HMENU menu = 0;
    HWND window = 0;
    PopupLayout layout;
    POINT origin{}; // screen position of the popup window
    int highlight = -1;
    bool system = false;
};

class MenuTracker {
  public:
    MenuTracker(MenuSystem& menus, HWND owner);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // SC_MOUSEMENU: the press at `screen` on the bar or the system-menu box.
    void run_from_mouse(POINT screen);
    // SC_KEYMENU: 0 for Alt or F10 (the bar highlighted), ' ' for the system
    // menu, else a mnemonic of the bar.
    void run_from_key(char key);

    HWND owner() const { return owner_; }
    // The highlighted bar item (index in the bar menu), -1 for none.
    int bar_item() const;
    const std::vector<OpenPopup>& popups() const { return popups_; }
    const OpenPopup* popup_of(HWND window) const;

  private:
    struct Spot {
        int level = -2; // -2 nowhere, -1 the bar, else an open popup
        int index = -1; // item index, or the bar slot
    };

    int slot_count() const;
    bool slot_is_system(int slot) const;
    HMENU slot_menu(int slot) const; // the system menu, or the bar item's popup (0 for a command)
    Spot where(POINT screen) const;

    bool begin(HMENU first);
    void loop();
    void finish();
    void on_mouse(const MSG& msg);
    void on_key(WPARAM vk);
    void on_char(BYTE ch);

    void select_slot(int slot, bool open, bool by_mouse, bool highlight_first);
    void open_slot_popup(bool highlight_first);
    void open_popup(HMENU menu, POINT at, bool system, int index_in_parent, bool highlight_first);
    void open_item_popup(int level, bool highlight_first);
    void close_popups_from(std::size_t level);
    void highlight(std::size_t level, int index, bool by_mouse);
    void move_highlight(int step);
    void move_slot(int step);
    void activate_popup_item(std::size_t level, int index, bool by_mouse);
    void choose(WORD id, bool system);
    void repaint_popup(const OpenPopup& p);
    void menu_select_popup_item(const OpenPopup& p, int index, bool by_mouse);
    void menu_select_slot(int slot, bool by_mouse);
    int first_item(HMENU menu) const;

    MenuSystem& menus_;
    HWND owner_;
    HMENU bar_ = 0;
    HMENU system_ = 0;
    int slot_ = -1;
    std::vector<OpenPopup> popups_;
    bool done_ = false;
    std::optional<std::pair<WORD, bool>> chosen_; // id, from the system menu
    std::optional<int> quit_code_;
    MenuTracker* previous_ = nullptr;
};

} // namespace winsys::user::menus
