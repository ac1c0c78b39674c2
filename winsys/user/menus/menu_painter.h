// Draws a menu bar's items and a popup's items in the look of the 3.1
// desktop: Menu/MenuText colours, the highlighted item in Hilight/
// HilightText, grayed items in GrayText, mnemonic underlines, check marks,
// separators, the popup arrow and the key hints aligned right.
#pragma once

#include "winsys/user/menus/menu_layout.h"

#include <vector>

namespace winsys::user::menus {

// `items` in the DC's coordinates; `flags` each item's effective flags.
void draw_bar_items(HDC dc, const Menu& menu, const std::vector<RECT>& items, const std::vector<UINT>& flags,
                    int highlight);
// Into a DC whose (0,0) is the popup window's corner.
void draw_popup(HDC dc, const Menu& menu, const PopupLayout& layout, const std::vector<UINT>& flags,
                int highlight);

} // namespace winsys::user::menus
