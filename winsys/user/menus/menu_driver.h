// What the scripted driver does with menus, as a user would: reads the
// texts of a window's bar and of the open popup, and chooses an item named
// by the texts on the way to it, clicking the bar item and then each item
// in the popup that opens. Texts are compared as shown: without '&', before
// any key hint, without regard to case. "System" as the first text names the
// system-menu box. Runs on the host thread.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/user/menus/menu_system.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace winsys::user::menus {

inline constexpr char kSystemMenuName[] = "System";

// The bar's item labels, left to right.
std::vector<std::string> bar_texts(MenuSystem& menus, HWND hwnd);
// The labels of the innermost open popup (empty when none is open).
std::vector<std::string> open_popup_texts(MenuSystem& menus);

// `settle` lets the tasks run after each click (the driver's wait-idle).
// Fails, naming what was there, when a text is not found or an item is
// grayed; the menu is then closed again.
Status<std::string> choose_menu_item(MenuSystem& menus, HWND hwnd, std::span<const std::string> path,
                                     const std::function<void()>& settle);

} // namespace winsys::user::menus
