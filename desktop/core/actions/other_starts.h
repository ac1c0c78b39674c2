// The programs started with no item: tools, Search, the setup programs
// (Control, Install, Editors), the Run dialog's command and, at a
// single-task start, WIN.INI's load and run lines. All go through the
// program launcher.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Tools (ids 1 to the tools count), Search 1121, Control 1144, Install 1145,
// Editors 1140 and Run 1150. True when `id` is one of them.
bool run_start_command(DesktopState& s, HWND window, WORD id);

// WIN.INI [windows] load (minimized) and run (normally), one word at a time.
void start_win_ini_programs(DesktopState& s);

// The Run dialog's command started over `window` (a command beginning with a
// drive and "\" first makes its program's directory current); on success the
// window is told (1048 with 1) so that keys waiting for the activation play.
bool start_typed_command(DesktopState& s, HWND window, const std::string& command, bool minimized, char type);

} // namespace ordano::desktop
