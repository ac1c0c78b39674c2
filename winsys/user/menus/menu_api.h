// The menu and accelerator calls, at global scope as programs call them.
// GetMenu, SetMenu and DrawMenuBar are the window calls' (window_api.h).
#pragma once

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/user_types.h"

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hmenu);
BOOL IsMenu(HMENU hmenu);
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpszNewItem);
BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED / MF_CHECKED), -1 when absent.
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);
int GetMenuItemCount(HMENU hmenu);
UINT GetMenuItemID(HMENU hmenu, int pos);
// A live menu from a module's menu template, by number or by name.
HMENU LoadMenu(HINSTANCE hinst, LPCSTR lpszMenuName);
HMENU GetSubMenu(HMENU hmenu, int nPos);
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);

int TranslateAccelerator(HWND hwnd, HACCEL haccl, MSG* lpmsg);

namespace winsys::user::menus {
// A live menu from a module's menu template (by number or by name), as the
// platform's LoadMenu makes it.
HMENU load_live_menu(HINSTANCE instance, LPCSTR name);
} // namespace winsys::user::menus
