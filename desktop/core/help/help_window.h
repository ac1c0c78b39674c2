// The help window: a tall pane at the right of the screen showing one topic
// of the help library, read-only, following what the desktop's windows name.
#pragma once

#include "desktop/core/desktop_state.h"
#include "winsys/windows.h"

namespace ordano::desktop {

// WM_COMMAND 2004 on any desktop window (F1, "Help (F1)"): opens the help
// window, or gives it the focus when it is open.
void open_help_window(DesktopState& s);

// The procedure of class 202 ("KESTRAND HELP").
LRESULT CALLBACK HELPWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::desktop
