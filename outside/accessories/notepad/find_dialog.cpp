/*
 * Runs the modal Find dialog over the `find` request in the module state. The procedure fills the
 * controls from the last request and writes both fields back only when OK comes with a text, so
 * Cancel leaves the earlier request ready for Find Next.
 */
#include "outside/accessories/notepad/find_dialog.h"

#include <array>

#include "outside/accessories/notepad/notepad_ids.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::notepad {

namespace {

// Counts the closing NUL, so the edit is limited to 127 characters and GetDlgItemText never has to
// cut a text short.
constexpr int kFindMax = 128;

BOOL CALLBACK find_dialog_procedure(HWND dlg, UINT message, WPARAM wparam, LPARAM) {
    FindRequest& find = winsys::modules::this_module_state<NotepadState>().find;
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dlg, kFindWhatEdit, EM_LIMITTEXT, kFindMax - 1, 0);
        SetDlgItemText(dlg, kFindWhatEdit, find.what.c_str());
        CheckDlgButton(dlg, kMatchCaseBox, find.match_case ? 1 : 0);
        return TRUE;
    case WM_COMMAND:
        if (wparam == IDOK) {
            std::array<char, kFindMax> what{};
            GetDlgItemText(dlg, kFindWhatEdit, what.data(), kFindMax);
            // An empty text beeps and keeps the dialog open, so IDOK always means `find.what`
            // holds something.
            if (what[0] == '\0') {
                MessageBeep(0);
                return TRUE;
            }
            find.what = what.data();
            find.match_case = IsDlgButtonChecked(dlg, kMatchCaseBox) != 0;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (wparam == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

bool ask_find_request(NotepadState& state) {
    return DialogBox(state.instance, kFindDialog, state.frame, find_dialog_procedure) == IDOK;
}

} // namespace ordano::outside::notepad
