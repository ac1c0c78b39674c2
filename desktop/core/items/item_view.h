// What an item window shows: its icons laid out on the grid, scrolled, painted.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Lays the icons out for the client width; without `force` only when the
// width differs from the one last laid out for.
void lay_out(DesktopState& s, HWND window, bool force);
void set_scroll_range(HWND window, WPARAM size_type, int client_width, int client_height);
// A vertical scroll request (WM_VSCROLL codes, or 10 with a pixel delta).
void scroll_vertically(HWND window, int request, int argument);
void paint_items(DesktopState& s, HWND window);

} // namespace ordano::desktop
