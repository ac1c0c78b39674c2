// Where a menu's items lie: across the bar, or down a popup with the check
// column, the labels and the key hints (after '\t') aligned right. Measures
// through a function, so layout needs no device.
#pragma once

#include "winsys/user/menus/menu_table.h"
#include "winsys/user/rect_math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::user::menus {

struct TextMeasure {
    std::function<int(std::string_view)> width; // of text as drawn (no '&')
    int height = 16;                            // a line of the menu font
};

// The label before '\t' and the key hint after it.
struct ItemText {
    std::string label;
    std::string hint;
};
ItemText split_item_text(std::string_view text);
// The text as drawn: "&&" is one '&', a single '&' marks the next letter.
std::string without_prefix(std::string_view text);
// The mnemonic letter (upper case, ANSI), 0 when none.
char mnemonic_of(std::string_view text);

// Bar items left to right; an MF_HELP item and those after it go to the right
// end. Coordinates relative to the bar's top-left; `height` the bar's.
std::vector<RECT> layout_bar(const Menu& menu, int bar_width, int height, const TextMeasure& measure);

struct PopupLayout {
    int width = 0;   // the popup window, border included
    int height = 0;
    std::vector<RECT> items; // client coordinates (inside the border)
    int label_x = 0;         // where labels start
    int hint_right = 0;      // where key hints end (right-aligned)
};
PopupLayout layout_popup(const Menu& menu, const TextMeasure& measure);

// The item under `p` (same coordinates as the rectangles); -1 for none.
int item_at(const std::vector<RECT>& items, POINT p);

} // namespace winsys::user::menus
