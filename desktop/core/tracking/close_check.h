// Before an item window closes, and before the desktop ends: no program the
// desktop started for an item of it may still run (message 449 names it and
// brings it forward), and the windows opened from its items close first.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// True when the window may close; an item window that passes is closed.
bool close_check(DesktopState& s, HWND window);

} // namespace ordano::desktop
