// Message 1029: another program (the search program) asks the desktop to
// open a document that it names by its object reference.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

void on_open_request(DesktopState& s, HWND window, WPARAM step, LPARAM lparam);

} // namespace ordano::desktop
