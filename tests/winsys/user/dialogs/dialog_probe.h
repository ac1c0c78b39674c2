// A dialog procedure for tests that records what the dialog sees and ends
// the dialog with OK and Cancel. The probe travels as the creation
// parameter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "winsys/user/dialogs/dialog_api.h"

namespace winsys::user::dialogs::testing {

struct Probe {
    bool init_answer = TRUE;      // WM_INITDIALOG's answer
    int focus_in_init = 0;        // a control the procedure focuses itself
    int disable_in_init = 0;      // a control the procedure disables
    std::optional<int> end_in_init;
    // Further handling; true when handled.
    std::function<bool(HWND, UINT, WPARAM, LPARAM)> on;

    HWND dialog = 0;
    HWND init_focus = 0;          // WM_INITDIALOG's wParam
    LPARAM init_param = 0;
    bool shown = false;
    std::vector<int> commands;    // WM_COMMAND ids, in order
    int result = -100;            // what DialogBox returned, once it did
};

BOOL CALLBACK probe_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

inline LPARAM as_param(Probe& probe) { return reinterpret_cast<LPARAM>(&probe); }

} // namespace winsys::user::dialogs::testing
