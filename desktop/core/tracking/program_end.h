// The end of a program the desktop started for an item (or its return, for a
// run-or-activate program that was minimized): the item shown again, its
// document closed, and after a pause the new files it made offered.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Message 1025: `ended` 1 when the window went, 0 when it was minimized.
void on_program_ended(DesktopState& s, HWND window, WPARAM ended, HWND program, HLOCAL item);

// The item's timer (the item handle is its id): the follow-up after the end.
void on_item_timer(DesktopState& s, HWND window, HLOCAL item);

// Whether the program of a busy item still runs.
bool item_program_runs(const DesktopState& s, HLOCAL item);
// Brings its window forward (restored when iconic, unless not asked to), or
// its OS/2 session.
void activate_item_program(DesktopState& s, HLOCAL item, bool restore_iconic = true);

} // namespace ordano::desktop
