// VIEWPARTIALBOX (dialog 1002): the partial view of a window, an editor
// selection and a name pattern, written into its window record.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Runs the dialog over the window: 1 when the view changed, 0 when
// cancelled, -1 when the dialog could not be made.
int run_view_partial_dialog(DesktopState& s, HWND window);

} // namespace ordano::desktop
