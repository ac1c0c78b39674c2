// The one window procedure of the main window and of every item window.
#pragma once

#include "winsys/windows.h"

namespace ordano::desktop {

LRESULT CALLBACK DESKTOPWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::desktop
