// WM_COMMAND of the desktop's windows: menu commands, accelerators and the
// requests of other programs.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

LRESULT dispatch_command(DesktopState& s, HWND window, WPARAM id, LPARAM lparam);

// Commands 1127 and 1128: the next or previous window of the window table.
void activate_neighbour_window(DesktopState& s, bool forward);

} // namespace ordano::desktop
