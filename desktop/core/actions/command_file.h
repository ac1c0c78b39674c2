// The command file handed to a service or the search program: one line per
// selected item of a window, or one for the window itself.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Writes it at `path` (a DOS path); false with the last error set on failure.
bool write_command_file(DesktopState& s, HWND window, const std::string& path);

} // namespace ordano::desktop
