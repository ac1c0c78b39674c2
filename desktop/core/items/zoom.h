// The opening and closing animation: a frame moving and growing from one
// rectangle to another in 15 steps, up to eight frames trailing each other,
// inverted on the screen and shown pass by pass.
#pragma once

#include <array>

#include "winsys/windows.h"

namespace ordano::desktop {

// The 15 steps' rectangles from `from` to `to` (screen coordinates).
std::array<RECT, 15> zoom_steps(const RECT& from, const RECT& to);

// Rectangles in the client coordinates of their windows.
void zoom(HWND from_window, const RECT& from, HWND to_window, const RECT& to);
// A window's own rectangle (screen coordinates) as one end.
void zoom_screen(const RECT& from, const RECT& to);

} // namespace ordano::desktop
