// Open, Enter and the double click open the selected items one after the
// other: after each item that started a program the run waits until that
// program has taken the activation or been given its keys.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Message 1037 to an item window: a new run, or the paused one continued.
void open_selected_items(DesktopState& s, HWND window);
// Every command cancels a paused run.
void cancel_open_sequence(DesktopState& s);

} // namespace ordano::desktop
