/*
 * Global-scope entry points that pass each call on to the current menu system. Calls that take a
 * menu handle go through with_menu, which finds the system, resolves the handle to a live menu and
 * runs a lambda on the two; if either step fails, the caller's own "absent" value comes back and
 * the lambda does not run. Calls that create or load a menu, or start from a window, ask for the
 * system themselves and return 0 when there is none.
 */
#include "winsys/user/menus/menu_api.h"

#include "winsys/user/menus/menu_system.h"

#include <algorithm>
#include <cstring>

using winsys::user::menus::current_menu_system;
using winsys::user::menus::MenuSystem;

namespace {

// -1 as the calls return it through an unsigned result.
constexpr UINT kAbsent = 0xFFFF;

// Runs `action` on the menu system with the live menu `hmenu` stands for.
template <typename Action, typename Result>
Result with_menu(HMENU hmenu, Result absent, Action action) {
    MenuSystem* menus = current_menu_system();
    if (menus == nullptr) return absent;
    // The action gets the resolved handle, which may differ from `hmenu`, so lambdas must use
    // their `h` parameter and not the caller's handle.
    const HMENU live = menus->resolve(hmenu);
    if (live == 0) return absent;
    return action(*menus, live);
}

} // namespace

namespace winsys::user::menus {
HMENU load_live_menu(HINSTANCE instance, LPCSTR name) {
    MenuSystem* menus = current_menu_system();
    return menus != nullptr ? menus->load(instance, name) : HMENU{0};
}
} // namespace winsys::user::menus

HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName) {
    return winsys::user::menus::load_live_menu(hinst, lpszMenuName);
}

HMENU CreateMenu() {
    MenuSystem* menus = current_menu_system();
    return menus != nullptr ? menus->table().create(false) : HMENU{0};
}

HMENU CreatePopupMenu() {
    MenuSystem* menus = current_menu_system();
    return menus != nullptr ? menus->table().create(true) : HMENU{0};
}

BOOL DestroyMenu(HMENU hmenu) {
    return with_menu(hmenu, BOOL{FALSE}, [](MenuSystem& m, HMENU h) { return m.table().destroy(h) ? TRUE : FALSE; });
}

BOOL IsMenu(HMENU hmenu) {
    // Resolving the handle is the whole test; the action only reports that it was reached.
    return with_menu(hmenu, BOOL{FALSE}, [](MenuSystem&, HMENU) { return BOOL{TRUE}; });
}

BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    return with_menu(hmenu, BOOL{FALSE}, [&](MenuSystem& m, HMENU h) {
        return m.table().append(h, fuFlags, idNewItem, lpszNewItem) ? TRUE : FALSE;
    });
}

BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    return with_menu(hmenu, BOOL{FALSE}, [&](MenuSystem& m, HMENU h) {
        return m.table().insert(h, idItem, fuFlags, idNewItem, lpszNewItem) ? TRUE : FALSE;
    });
}

BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem) {
    return with_menu(hmenu, BOOL{FALSE}, [&](MenuSystem& m, HMENU h) {
        return m.table().modify(h, idItem, fuFlags, idNewItem, lpszNewItem) ? TRUE : FALSE;
    });
}

BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags) {
    return with_menu(hmenu, BOOL{FALSE}, [&](MenuSystem& m, HMENU h) {
        // The last argument is the only difference from RemoveMenu: by the Windows rules
        // DeleteMenu also destroys a popup the item opens, while RemoveMenu leaves it alive for
        // reuse.
        return m.table().remove(h, idItem, fuFlags, true) ? TRUE : FALSE;
    });
}

BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags) {
    return with_menu(hmenu, BOOL{FALSE}, [&](MenuSystem& m, HMENU h) {
        return m.table().remove(h, idItem, fuFlags, false) ? TRUE : FALSE;
    });
}

BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable) {
    return with_menu(hmenu, BOOL{-1}, [&](MenuSystem& m, HMENU h) {
        // `uEnable` goes in twice because it carries both how `idEnableItem` is read (by command
        // or by position) and the new state; the mask limits the change to the two state bits.
        return static_cast<BOOL>(m.table().change_flags(h, idEnableItem, uEnable, MF_GRAYED | MF_DISABLED, uEnable));
    });
}

DWORD CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck) {
    // The result is a DWORD, so absence is 0xFFFFFFFF here, not the 0xFFFF of GetMenuState.
    return with_menu(hmenu, static_cast<DWORD>(-1), [&](MenuSystem& m, HMENU h) {
        return static_cast<DWORD>(m.table().change_flags(h, idCheckItem, uCheck, MF_CHECKED, uCheck));
    });
}

UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags) {
    return with_menu(hmenu, kAbsent, [&](MenuSystem& m, HMENU h) {
        const int state = m.table().state(h, idItem, fuFlags);
        // A negative state means no such item and is turned into the unsigned absent value.
        return state < 0 ? kAbsent : static_cast<UINT>(state);
    });
}

int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags) {
    return with_menu(hmenu, 0, [&](MenuSystem& m, HMENU h) {
        const auto place = m.table().locate(h, idItem, fuFlags);
        if (!place) return 0;
        const std::string& text = m.table().entry(*place)->text;
        // With no buffer to fill, the full length without the terminator is returned, so a caller
        // can size one: "Open" gives 4 and needs 5 bytes.
        if (lpsz == nullptr || cbMax <= 0) return static_cast<int>(text.size());
        // One byte is kept for the terminator. With cbMax 5, "Open..." is cut to "Open" and the
        // result is 4, the count copied and not the full length. With cbMax 1 only the terminator
        // is written.
        const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(cbMax - 1));
        std::memcpy(lpsz, text.data(), n);
        lpsz[n] = '\0';
        return static_cast<int>(n);
    });
}

int GetMenuItemCount(HMENU hmenu) {
    // The result of `find` is used unchecked, which relies on it knowing any handle that `resolve`
    // has just returned.
    return with_menu(hmenu, -1, [](MenuSystem& m, HMENU h) { return static_cast<int>(m.find(h)->items.size()); });
}

UINT GetMenuItemID(HMENU hmenu, int pos) {
    return with_menu(hmenu, kAbsent, [&](MenuSystem& m, HMENU h) {
        const auto& items = m.find(h)->items;
        if (pos < 0 || static_cast<std::size_t>(pos) >= items.size()) return kAbsent;
        const auto& e = items[static_cast<std::size_t>(pos)];
        // An item that opens a popup has no command id to report, so it gives the same value as a
        // position out of range.
        return e.is_popup() ? kAbsent : static_cast<UINT>(e.id);
    });
}

HMENU GetSubMenu(HMENU hmenu, int nPos) {
    return with_menu(hmenu, HMENU{0}, [&](MenuSystem& m, HMENU h) {
        const auto& items = m.find(h)->items;
        if (nPos < 0 || static_cast<std::size_t>(nPos) >= items.size()) return HMENU{0};
        const auto& e = items[static_cast<std::size_t>(nPos)];
        // A plain command item gives 0, just as a position out of range does.
        return e.is_popup() ? e.popup : HMENU{0};
    });
}

HMENU GetSystemMenu(HWND hwnd, BOOL fRevert) {
    MenuSystem* menus = current_menu_system();
    // Starts from a window and not from a menu handle, so with_menu does not apply.
    return menus != nullptr ? menus->system_menu(hwnd, fRevert != FALSE) : HMENU{0};
}

int TranslateAccelerator(HWND hwnd, HACCEL haccl, MSG* lpmsg) {
    MenuSystem* menus = current_menu_system();
    // The message is passed on by reference, so a null pointer has to stop here.
    if (menus == nullptr || lpmsg == nullptr) return 0;
    return menus->translate_accelerator(hwnd, haccl, *lpmsg) ? 1 : 0;
}
