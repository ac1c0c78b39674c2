// RUNBOX (dialog 1005), Start Application: a command line typed by the user
// and started through the launcher.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Modal over `owner`: 1 started, 0 cancelled, -1 when it cannot be made.
// The caller disables the desktop's windows around it.
int run_start_application_box(DesktopState& s, HWND owner);

} // namespace ordano::desktop
