// What the print manager and the control panel share: a program of one
// window with a menu that runs once, a second start bringing the first
// window forward.
#pragma once

#include <functional>
#include <string>

#include "winsys/windows.h"

namespace ordano::outside::single_window {

struct WindowLook {
    const char* class_name;
    const char* title;
    const char* menu_name; // of the program's resources
    WNDPROC procedure;
    int width;
    int height;
};

// With `previous` set, brings the first instance's window forward and gives
// 0. Otherwise registers the class (the program's icon 1, the arrow),
// creates the window, lets `before_show` fill it in, shows and updates it;
// 0 when any of that fails.
HWND open_window(const WindowLook& look, HINSTANCE instance, HINSTANCE previous, int show,
                 const std::function<void(HWND)>& before_show = {});

// WM_PAINT of a window that shows one text: at the top left, wrapped.
void paint_text(HWND hwnd, const std::string& text);

// The message loop. Ended from outside (the session's end), the window is
// still there: it goes now, while the instance's state can be reached.
int run_until_closed(HWND frame);

} // namespace ordano::outside::single_window
