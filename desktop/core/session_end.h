// The end of the session: the exit dialog, the wastebasket question, the
// close check, windows of the search program or installer still open, and
// the final shut-down.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// WM_CLOSE of the main window.
void shut_down(DesktopState& s);
// WM_QUERYENDSESSION: true when the session may end.
bool may_end_session(DesktopState& s);
// WM_ENDSESSION and WM_DESTROY of the main window.
void release_hooks(DesktopState& s);
// Closes every open item window; false when one cannot be closed.
bool close_everything(DesktopState& s);

} // namespace ordano::desktop
