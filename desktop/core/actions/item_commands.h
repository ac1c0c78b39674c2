// The menu commands that act on the selected items through the item action.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// File (1103), Delete (1104: destroy in the wastebasket window), To Desktop
// (1108) and Restore (1114) on the window's selection; other ids do nothing.
void run_item_command(DesktopState& s, HWND window, WORD command);

} // namespace ordano::desktop
