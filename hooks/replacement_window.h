// Which window takes over the entries of a tracked window that is being
// destroyed: another main window of its program. Pure: the hook gives it
// the top-level windows in the window list's order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "winsys/windows.h"

namespace ordano::hooks {

struct ListedWindow {
    HWND window = 0;
    HWND parent = 0;
    HTASK task = 0;
    bool has_menu = false;
    std::string class_name;
};

// The first window other than `destroyed` of the same task with no parent,
// a menu and a class not beginning with "#". None: when `destroyed` has no
// menu and its application type is not 'D', the last window of any task
// before it in the list with no parent, a menu and such a class, unless it
// belongs to the desktop's task. 0 when there is none.
HWND find_replacement(std::span<const ListedWindow> list, HWND destroyed, BYTE application_type, HTASK desktop_task);

// The top-level windows as the platform lists them now.
std::vector<ListedWindow> listed_windows();

} // namespace ordano::hooks
