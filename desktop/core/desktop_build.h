// The main window's fixed content after a log-in, the icon grid and the
// tools menu.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Reads the text height and WIN.INI [Desktop] IconSpacing into the grid.
void read_icon_grid(DesktopState& s, bool after_change);
// Fixed items, services and stored items; false when the archives cannot be read.
bool build_desktop(DesktopState& s);
void build_tools_menu(DesktopState& s);

} // namespace ordano::desktop
