// The files a program made beside its item: after the program's end the
// item's directory is listed, and what is newer than the item's start stamp
// and not yet an item is offered for import (message 446).
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// The scan over `window` for the program of `item`; false when a failure stopped it (shown).
bool run_new_file_scan(DesktopState& s, HWND window, HLOCAL item);

// Brings the window's first selected item into view (the new items are selected).
void scroll_first_selected_into_view(DesktopState& s, HWND window);

// The Import dialog over a window (1 all imported, 0 Exit, -1 when it cannot be made).
int run_import_dialog(DesktopState& s, HWND window);

} // namespace ordano::desktop
