// Which commands of an item window's menu are enabled for its selection.
#pragma once

#include <map>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// A = selected documents and compartments, B = selected DOS files and
// directories, O = selected services, places and printer, S = selected
// services and printer, N = all stored items of the window.
struct SelectionCounts {
    int a = 0;
    int b = 0;
    int o = 0;
    int s = 0;
    int n = 0;
};

// Command id to enabled, for the commands the selection decides.
std::map<WORD, bool> menu_states(const SelectionCounts& c);

SelectionCounts selection_counts(HWND window);
// Applies them to the window's menu; 307 shown for a window without one.
void set_menu_states(DesktopState& s, HWND window);

} // namespace ordano::desktop
