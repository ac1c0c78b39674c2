// Carrying items: the mouse drag and keyboard move (drop mode 1), the
// keyboard copy mode (mode 2), the drop-target test and the drop dispatch.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// The carrying cursor shown and the selected stored items marked for transit.
void start_carrying(DesktopState& s, HWND window);
// Command 1102: the keyboard copy mode over the selected items.
void start_copy_mode(DesktopState& s, HWND window);
// Ends a drag, keyboard move or copy mode and drops at the cursor, when the
// window under it is a drop target; else only the transit marks go.
void end_and_drop(DesktopState& s, HWND source, int mode);
// Esc: every transit mark of the window cleared, nothing dropped.
void cancel_carrying(DesktopState& s, HWND window);

// WM_COMMAND 1125: 1125 when the screen point lies in the window's client area.
LRESULT answer_drop_target(HWND window, LPARAM screen_point);
// Whether a window asked for the drop-target test says it takes drops; only
// windows of the desktop's own task are asked.
bool is_drop_target(HWND window, POINT screen);

// The dispatch of a drop at a screen point into the target window.
void drop(DesktopState& s, HWND source, HWND target, POINT screen, int mode);
// The marked stored items placed at a client point, each next one 10 pixels
// further right and down, their marks cleared.
void move_icons(DesktopState& s, HWND window, POINT client);

} // namespace ordano::desktop
