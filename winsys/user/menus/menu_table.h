// The machine's menus: each HMENU names a list of items; an item is a
// command (id), a separator or a popup (another menu it owns). Destroying a
// menu destroys the popups it holds. Pure bookkeeping, no windows.
#pragma once

#include "winsys/base/handles/handle_pool.h"
#include "winsys/kernel/resources/menu_template.h"
#include "winsys/win16_types.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace winsys::user::menus {

struct MenuEntry {
    std::string text;  // ANSI, '&' before the mnemonic, '\t' before a key hint
    WORD id = 0;       // command id (separators may carry one too)
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, breaks, MF_HELP
    HMENU popup = 0;   // with MF_POPUP

    bool is_popup() const;
    bool is_separator() const;
    bool selectable() const; // neither a separator nor grayed nor disabled
};

struct Menu {
    std::vector<MenuEntry> items;
    bool popup = false;    // made by CreatePopupMenu (or a template's popup)
    HWND system_of = 0;    // the window whose system menu this is (and its popup)
};

// Where an item lies: the menu that holds it and its index there.
struct ItemPlace {
    HMENU menu = 0;
    std::size_t index = 0;
};

class MenuTable {
  public:
    MenuTable();

    // 0 when no handle is left.
    HMENU create(bool popup);
    // A live menu made from a resource template; 0 when out of handles.
    // With `as`, the menu takes that handle (one from outside the table's range).
    HMENU build(const resources::MenuTemplate& menu, HMENU as = 0);
    // The menu and every popup it holds.
    bool destroy(HMENU menu);
    bool is_menu(HMENU menu) const;
    Menu* find(HMENU menu);
    const Menu* find(HMENU menu) const;

    // An item by command (searched through popups, depth first) or by position.
    std::optional<ItemPlace> locate(HMENU menu, UINT item, UINT flags) const;
    MenuEntry* entry(const ItemPlace& place);

    // Inserts before `item` (by command or position); at the end when it is
    // not found by position -1 / past the end. False when by command and absent.
    bool insert(HMENU menu, UINT before, UINT flags, UINT new_id, LPCSTR text);
    bool append(HMENU menu, UINT flags, UINT new_id, LPCSTR text);
    // remove: the popup stays alive (RemoveMenu); delete destroys it (DeleteMenu).
    bool remove(HMENU menu, UINT item, UINT flags, bool destroy_popup);
    bool modify(HMENU menu, UINT item, UINT flags, UINT new_id, LPCSTR text);

    // The item's previous state flags; -1 when absent.
    int change_flags(HMENU menu, UINT item, UINT flags, UINT mask, UINT set);
    int state(HMENU menu, UINT item, UINT flags) const;

  private:
    std::optional<ItemPlace> locate_command(HMENU menu, UINT id, int depth) const;
    HMENU build_popup(const std::vector<resources::MenuItem>& items, bool popup, int depth, HMENU as);
    static MenuEntry make_entry(UINT flags, UINT new_id, LPCSTR text);

    HandlePool handles_;
    std::map<HMENU, Menu> menus_;
};

// What GetMenuState reports for an entry: its flags, a popup's item count in the high byte.
UINT menu_state_of(const MenuEntry& entry, const Menu* popup);

} // namespace winsys::user::menus
