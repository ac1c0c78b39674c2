// What the desktop scenarios' own little programs share: one window of a
// class of their own, and the message loop that runs until it goes.
#pragma once

#include <string>

#include "winsys/windows.h"

namespace ordano::testing {

// The class registered (a second copy of the program finds it there) and its
// window made at `place` (left, top, width, height); 0 when it cannot be.
HWND make_test_window(HINSTANCE instance, const char* class_name, WNDPROC procedure, const std::string& title,
                      DWORD style, RECT place, HMENU menu = 0);

// Gets, translates and dispatches until WM_QUIT; gives 0.
int run_message_loop();

} // namespace ordano::testing
