// The title of a desktop window and the View menu's check marks, both
// rewritten from the window's view each time, so neither drifts from it.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// View menu commands.
enum ViewCommand : WORD {
    kCmdArrangeIcons = 1106,
    kCmdRefresh = 1117,
    kCmdViewAll = 1132,
    kCmdViewPartial = 1133,
    kCmdViewByType = 1134,
    kCmdViewByName = 1135,
    kCmdViewAllWithDos = 1138,
};

// The title, its view suffix and the check marks of 1132-1135 and 1138;
// a window without a menu gets 307 and keeps its title.
void set_title_and_view_marks(DesktopState& s, HWND window);

// The title of the window an item opens, without a view suffix: a place's
// title, or the name and the kind of compartment or DOS directory.
std::string item_window_title(DesktopState& s, HLOCAL item);

} // namespace ordano::desktop
