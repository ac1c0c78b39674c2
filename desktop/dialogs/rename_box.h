// The rename dialog of an item action (dialog 1004): a new name for an item
// whose name, or DOS name, is in use at its destination.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Both references of the action in one record, the dialog's creation
// parameter; on 1 the dialog has written the new name into the
// destination's obj_name.
struct RenameRequest {
    ObjectReference* source = nullptr;
    ObjectReference* destination = nullptr;
};

// Modal over `owner`: 1 renamed, 0 cancelled, -1 when it cannot be made.
// The caller disables the desktop's windows around it.
int run_rename_dialog(DesktopState& s, HWND owner, RenameRequest& request);

} // namespace ordano::desktop
