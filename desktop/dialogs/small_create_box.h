// "Create" on a dropped template (dialog 1008): the name and description of
// the new document or compartment, and its icon for a document.
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// What the dialog presets and writes back: the reference's name, icon id and
// doc_type, and a description of up to 60 characters.
struct SmallCreateRequest {
    ObjectReference* reference = nullptr;
    char* description = nullptr; // 61 bytes
};

BOOL CALLBACK SMALLCREATEBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Modal over `owner`: 1 Create (name checked), 0 Cancel, -1 when it cannot be made.
int run_small_create_dialog(DesktopState& s, HWND owner, SmallCreateRequest& request);

} // namespace ordano::desktop
