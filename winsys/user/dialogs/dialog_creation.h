// Making a dialog window from a template: its font and dialog units, the
// window placed and sized from dialog units, its controls in template
// order, WM_SETFONT and WM_INITDIALOG with the focus rule.
#pragma once

#include "winsys/kernel/resources/dialog_template.h"
#include "winsys/user/dialogs/dialog_api.h"

#include <optional>

namespace winsys::user::dialogs {

struct DialogRequest {
    HINSTANCE instance = 0;
    HWND owner = 0;
    DLGPROC procedure = nullptr;
    LPARAM param = 0;
};

// The dialog, not yet shown (0 when it cannot be made). WM_INITDIALOG has
// run and the control to get the focus is chosen: the one WM_INITDIALOG's
// wParam named when the procedure answered TRUE, else the one the
// procedure gave the focus itself.
HWND build_dialog(const resources::DialogTemplate& dialog, const DialogRequest& request);

// Shows a built dialog and gives its chosen control the focus.
void show_dialog(HWND dialog);

// The template held by a loaded dialog resource or a global block.
std::optional<resources::DialogTemplate> template_in_memory(HGLOBAL memory);
// The template at the start of a global block, by its address.
std::optional<resources::DialogTemplate> template_at(const void* address);
// A template of a module instance's resources by name or id.
std::optional<resources::DialogTemplate> template_of(HINSTANCE instance, LPCSTR name);

} // namespace winsys::user::dialogs
