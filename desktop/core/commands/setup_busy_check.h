// The setup dialogs that rebuild the desktop (Archives 1141, Services 1146)
// run only while no item of the window has its window or program open.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// True when nothing open stands in the way; else 449 is shown and what is
// open comes forward. Busy marks whose window is gone are cleared.
bool nothing_open_for_setup(DesktopState& s, HWND window);

// Commands 1141 and 1146.
void run_setup_with_busy_check(DesktopState& s, HWND window, WORD command);

} // namespace ordano::desktop
