/*
 * Keeps the menus in a map from handle to item list and does all edits on it. A caller names an
 * item by command or by position; locate turns either into an ItemPlace, on which the editing
 * calls then work. A popup item stores just the child's handle, so each step down goes back
 * through the map. Handles come from the pool, except that build can file a menu under a resource
 * handle above the pool's range.
 */
#include "winsys/user/menus/menu_table.h"

#include "winsys/kernel/resources/resource_constants.h"

#include <algorithm>

namespace winsys::user::menus {

namespace {

// The flags an item keeps; the rest only say how a call names its item.
constexpr UINT kItemFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBARBREAK |
                            MF_MENUBREAK | MF_HELP;
// Live menus stay below the resource handles, so a template handle is never a menu.
constexpr HandleRange kMenuHandles{.first = 0x0080, .step = 1, .last = 0xBFFF};
constexpr UINT kEnd = 0xFFFF; // position -1

} // namespace

bool MenuEntry::is_popup() const { return (flags & MF_POPUP) != 0; }
bool MenuEntry::is_separator() const { return (flags & MF_SEPARATOR) != 0; }
bool MenuEntry::selectable() const { return !is_separator() && (flags & (MF_GRAYED | MF_DISABLED)) == 0; }

// The child's item count takes the place of the bits above the low byte: MF_POPUP (0x0010) with 3
// items gives 0x0310. The cap of 255 keeps the count within that byte.
UINT menu_state_of(const MenuEntry& entry, const Menu* popup) {
    UINT state = entry.flags & kItemFlags;
    if (entry.is_popup() && popup != nullptr)
        state = static_cast<UINT>((state & 0xFF) | (std::min<std::size_t>(popup->items.size(), 0xFF) << 8));
    return state;
}

MenuTable::MenuTable() : handles_(kMenuHandles) {}

HMENU MenuTable::create(bool popup) {
    std::optional<std::uint16_t> handle = handles_.issue();
    if (!handle) return 0;
    Menu& menu = menus_[*handle];
    menu.popup = popup;
    return *handle;
}

// `as` has to lie above the pool's range and be unused, so that it can neither clash with an
// issued handle nor replace a live menu.
HMENU MenuTable::build(const resources::MenuTemplate& menu, HMENU as) {
    if (as != 0 && (as <= kMenuHandles.last || menus_.contains(as))) return 0;
    return build_popup(menu.items, false, 0, as);
}

// Just the outermost menu can take `as`; the children get pool handles. Nesting deeper than
// kMaxMenuDepth makes the whole build fail.
HMENU MenuTable::build_popup(const std::vector<resources::MenuItem>& items, bool popup, int depth, HMENU as) {
    HMENU handle = as;
    if (handle != 0) menus_[handle].popup = popup;
    else handle = create(popup);
    if (handle == 0) return 0;
    for (const resources::MenuItem& item : items) {
        MenuEntry entry{item.text, item.id, static_cast<UINT>(item.flags & kItemFlags), 0};
        if (item.is_popup()) {
            entry.id = 0;
            entry.popup = depth < resources::kMaxMenuDepth ? build_popup(item.children, true, depth + 1, 0) : 0;
            if (entry.popup == 0) {
                // The children finished so far already hang on this menu, so destroying it gives
                // back their handles too.
                destroy(handle);
                return 0;
            }
        }
        if (Menu* m = find(handle)) m->items.push_back(std::move(entry));
    }
    return handle;
}

bool MenuTable::destroy(HMENU menu) {
    auto it = menus_.find(menu);
    if (it == menus_.end()) return false;
    // The items are moved out and the menu erased before the recursion, so a menu that contains
    // itself is not found a second time and the recursion ends.
    std::vector<MenuEntry> items = std::move(it->second.items);
    menus_.erase(it);
    // A handle taken through `as` was not issued by the pool and must not be returned to it.
    if (menu <= kMenuHandles.last) handles_.retire(menu);
    for (const MenuEntry& item : items)
        if (item.is_popup()) destroy(item.popup);
    return true;
}

bool MenuTable::is_menu(HMENU menu) const { return menus_.contains(menu); }

Menu* MenuTable::find(HMENU menu) {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

const Menu* MenuTable::find(HMENU menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : &it->second;
}

// The first match in depth-first order wins: an id inside a popup is found before the same id
// further down the outer menu. A popup item itself does not match by id, and the depth limit ends
// the search in a menu that contains itself.
std::optional<ItemPlace> MenuTable::locate_command(HMENU menu, UINT id, int depth) const {
    const Menu* m = find(menu);
    if (m == nullptr || depth > resources::kMaxMenuDepth) return std::nullopt;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuEntry& e = m->items[i];
        if (e.is_popup()) {
            if (auto inner = locate_command(e.popup, id, depth + 1)) return inner;
        } else if (e.id == id) {
            return ItemPlace{menu, i};
        }
    }
    return std::nullopt;
}

std::optional<ItemPlace> MenuTable::locate(HMENU menu, UINT item, UINT flags) const {
    if ((flags & MF_BYPOSITION) == 0) return locate_command(menu, item, 0);
    const Menu* m = find(menu);
    if (m == nullptr || item >= m->items.size()) return std::nullopt;
    return ItemPlace{menu, item};
}

// The pointer goes into the item vector and is good until items are inserted or removed, or the
// menu is destroyed.
MenuEntry* MenuTable::entry(const ItemPlace& place) {
    Menu* m = find(place.menu);
    return m == nullptr || place.index >= m->items.size() ? nullptr : &m->items[place.index];
}

MenuEntry MenuTable::make_entry(UINT flags, UINT new_id, LPCSTR text) {
    MenuEntry e;
    e.flags = flags & kItemFlags;
    if ((flags & MF_POPUP) != 0) e.popup = static_cast<HMENU>(new_id);
    else e.id = static_cast<WORD>(new_id);
    // Bitmap and owner-drawn items carry no text of ours.
    if ((flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) == 0 && text != nullptr) e.text = text;
    return e;
}

bool MenuTable::insert(HMENU menu, UINT before, UINT flags, UINT new_id, LPCSTR text) {
    if ((flags & MF_POPUP) != 0 && !is_menu(static_cast<HMENU>(new_id))) return false;
    ItemPlace place{menu, 0};
    if ((flags & MF_BYPOSITION) != 0) {
        Menu* m = find(menu);
        if (m == nullptr) return false;
        // A position past the end is cut back: 9 in a menu of 3 items inserts at 3.
        place.index = before == kEnd ? m->items.size() : std::min<std::size_t>(before, m->items.size());
    } else {
        std::optional<ItemPlace> found = locate(menu, before, flags);
        if (!found) return false;
        // The command may lie in a nested popup, and the new item then goes into that popup.
        place = *found;
    }
    Menu* m = find(place.menu);
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(place.index), make_entry(flags, new_id, text));
    if (Menu* p = (flags & MF_POPUP) != 0 ? find(static_cast<HMENU>(new_id)) : nullptr) p->popup = true;
    return true;
}

bool MenuTable::append(HMENU menu, UINT flags, UINT new_id, LPCSTR text) {
    // Position mode is forced so that kEnd means the end and is not looked up as a command id.
    return insert(menu, kEnd, (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, new_id, text);
}

bool MenuTable::remove(HMENU menu, UINT item, UINT flags, bool destroy_popup) {
    std::optional<ItemPlace> place = locate(menu, item, flags);
    if (!place) return false;
    Menu* m = find(place->menu);
    MenuEntry gone = std::move(m->items[place->index]);
    m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (destroy_popup && gone.is_popup()) destroy(gone.popup);
    return true;
}

bool MenuTable::modify(HMENU menu, UINT item, UINT flags, UINT new_id, LPCSTR text) {
    std::optional<ItemPlace> place = locate(menu, item, flags);
    if (!place) return false;
    if ((flags & MF_POPUP) != 0 && !is_menu(static_cast<HMENU>(new_id))) return false;
    MenuEntry replacement = make_entry(flags, new_id, text);
    MenuEntry* e = entry(*place);
    const HMENU old_popup = e->is_popup() ? e->popup : 0;
    *e = std::move(replacement);
    // Setting the same popup again must not destroy it, so the old handle is compared with the new
    // one.
    if (old_popup != 0 && old_popup != e->popup) destroy(old_popup);
    return true;
}

// `flags` says how `item` is named; `mask` picks the bits to change. With 0x0009 stored, mask
// 0x0003 and set 0, the result is 1 and 0x0008 stays.
int MenuTable::change_flags(HMENU menu, UINT item, UINT flags, UINT mask, UINT set) {
    std::optional<ItemPlace> place = locate(menu, item, flags);
    if (!place) return -1;
    MenuEntry* e = entry(*place);
    const int previous = static_cast<int>(e->flags & mask);
    e->flags = static_cast<UINT>((e->flags & ~mask) | (set & mask));
    return previous;
}

int MenuTable::state(HMENU menu, UINT item, UINT flags) const {
    std::optional<ItemPlace> place = locate(menu, item, flags);
    if (!place) return -1;
    const MenuEntry& e = find(place->menu)->items[place->index];
    return static_cast<int>(menu_state_of(e, e.is_popup() ? find(e.popup) : nullptr));
}

} // namespace winsys::user::menus
