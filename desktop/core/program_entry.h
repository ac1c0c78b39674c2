// The desktop program's entry and the pieces of its start and end that the
// window procedure reaches too.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

int ordano_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// Command 1113: the log-in dialog; 1 when a user logged in through it.
int run_login_command(DesktopState& s);
// After a successful log-in: the desktop built, the menus set.
void enter_desktop(DesktopState& s);
// Releases the language, help and platform libraries.
void release_run_time_libraries(DesktopState& s);

} // namespace ordano::desktop
