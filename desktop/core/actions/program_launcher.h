// Starting programs and opening the items that are no windows: the seam the
// desktop's actions fill (editors, services, the print manager, tools).
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Starts a program by its command line with a show command; 1 when started.
// Start errors are reported in their own box.
int launch_program(DesktopState& s, HWND window, const char* command_line, int show);

// WIN.INI [windows] load (minimized) and run (normally), one word at a time.
void start_win_ini_programs(DesktopState& s);

// Open item: the busy mark while it opens, a window for kinds 44, a program
// for the others; the item, or 0 when nothing opened.
HLOCAL open_item(DesktopState& s, HWND window, HLOCAL item, bool creation);

// Message 1037: opens the window's selected items in slot order.
void open_selected_items(DesktopState& s, HWND window);

} // namespace ordano::desktop
