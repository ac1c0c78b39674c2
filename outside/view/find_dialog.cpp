// The modeless Find dialog: what to find and whether the case must match;
// Find Next searches and leaves it open, Cancel closes it.
#include "outside/view/view_exports.h"
#include "outside/view/view_ids.h"
#include "outside/view/viewer_window.h"
#include "winsys/windows.h"

#include <array>

namespace ordano::outside::view {

namespace {

constexpr int kFindMax = 128;

} // namespace

BOOL CALLBACK VIEWFINDDLGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    Viewer* v = viewer_of_window(dialog);
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, kFindWhatEdit, EM_LIMITTEXT, kFindMax - 1, 0);
        if (v != nullptr) {
            SetDlgItemText(dialog, kFindWhatEdit, v->find.what.c_str());
            CheckDlgButton(dialog, kMatchCaseBox, v->find.match_case ? 1 : 0);
        }
        return TRUE;
    case WM_COMMAND:
        if (wparam == IDOK && v != nullptr) {
            std::array<char, kFindMax> what{};
            GetDlgItemText(dialog, kFindWhatEdit, what.data(), kFindMax);
            if (what[0] == '\0') {
                MessageBeep(0);
                return TRUE;
            }
            // A new text or case starts again from the top line.
            const bool match_case = IsDlgButtonChecked(dialog, kMatchCaseBox) != 0;
            if (v->find.what != what.data() || v->find.match_case != match_case) v->match.reset();
            v->find.what = what.data();
            v->find.match_case = match_case;
            find_next(*v);
            return TRUE;
        }
        if (wparam == IDCANCEL) {
            if (v != nullptr)
                close_find_dialog(*v);
            else
                DestroyWindow(dialog);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace ordano::outside::view
