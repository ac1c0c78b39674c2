// Renaming an item in place: an edit control over its title, subclassed by
// EDITWNDPROC, and the rename in the filing library when Enter changed it.
#pragma once

#include <string>

#include "desktop/core/desktop_state.h"
#include "shared/object_reference.h"

namespace ordano::desktop {

constexpr UINT kMsgCloseRenameEdit = 10000;

// Starts the rename of `item` (kinds 15, not busy, not in the wastebasket).
void start_rename(DesktopState& s, HWND window, HLOCAL item);

LRESULT CALLBACK EDITWNDPROC(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace ordano::desktop
