// DialogBox and its kin: a dialog of its own loop, with its owner disabled
// until EndDialog; and CreateDialog's modeless dialogs, which the program's
// loop feeds through IsDialogMessage.
#include "winsys/user/dialogs/dialog_creation.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs {

namespace {

HWND top_level_of(HWND hwnd) {
    while (hwnd != 0 && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0) hwnd = GetParent(hwnd);
    return hwnd;
}

int run_modal(const std::optional<resources::DialogTemplate>& dialog, const DialogRequest& request) {
    if (!dialog.has_value()) return -1;
    const HWND owner = top_level_of(request.owner);
    const HWND dlg = build_dialog(*dialog, request);
    if (dlg == 0) return -1;
    const bool reenable = owner != 0 && IsWindowEnabled(owner);
    if (owner != 0) EnableWindow(owner, FALSE);
    DialogState* s = dialog_state(dlg);
    // Shown even over a hidden owner; a procedure that ended it during
    // WM_INITDIALOG never shows it.
    if (s != nullptr && !s->ended) show_dialog(dlg);
    MSG msg{};
    while ((s = dialog_state(dlg)) != nullptr && !s->ended) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The session or the task is ending: leave the quit for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    s = dialog_state(dlg);
    // A dialog destroyed without EndDialog, or cut short, counts as cancelled.
    const int result = s != nullptr && s->ended ? s->result : 0;
    // The owner comes back before the dialog goes, so activation returns to it.
    if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dlg)) DestroyWindow(dlg);
    return result;
}

HWND create_modeless(const std::optional<resources::DialogTemplate>& dialog, const DialogRequest& request) {
    if (!dialog.has_value()) return 0;
    const HWND dlg = build_dialog(*dialog, request);
    if (dlg == 0) return 0;
    DialogState* s = dialog_state(dlg);
    if ((dialog->style & WS_VISIBLE) != 0 && s != nullptr && !s->ended) show_dialog(dlg);
    return dlg;
}

} // namespace

} // namespace winsys::user::dialogs

using namespace winsys::user::dialogs;

int DialogBox(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}

int DialogBoxParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit) {
    return run_modal(template_of(hinst, lpszTemplate), DialogRequest{hinst, hwndOwner, dlgprc, lParamInit});
}

int DialogBoxIndirect(HINSTANCE hinst, HGLOBAL hglbDlgTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    return DialogBoxIndirectParam(hinst, hglbDlgTemplate, hwndOwner, dlgprc, 0);
}

int DialogBoxIndirectParam(HINSTANCE hinst, HGLOBAL hglbDlgTemplate, HWND hwndOwner, DLGPROC dlgprc,
                           LPARAM lParamInit) {
    return run_modal(template_in_memory(hglbDlgTemplate), DialogRequest{hinst, hwndOwner, dlgprc, lParamInit});
}

HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    return CreateDialogParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}

HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc, LPARAM lParamInit) {
    return create_modeless(template_of(hinst, lpszTemplate), DialogRequest{hinst, hwndOwner, dlgprc, lParamInit});
}

HWND CreateDialogIndirect(HINSTANCE hinst, const void FAR* lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc) {
    return CreateDialogIndirectParam(hinst, lpvDlgTmp, hwndOwner, dlgprc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE hinst, const void FAR* lpvDlgTmp, HWND hwndOwner, DLGPROC dlgprc,
                               LPARAM lParamInit) {
    return create_modeless(template_at(lpvDlgTmp), DialogRequest{hinst, hwndOwner, dlgprc, lParamInit});
}

void EndDialog(HWND hwndDlg, int nResult) {
    DialogState* s = dialog_state(hwndDlg);
    if (s == nullptr) return;
    s->ended = true;
    s->result = nResult;
    // Wakes a modal loop waiting in GetMessage (EndDialog from a timer or another task).
    PostMessage(hwndDlg, WM_NULL, 0, 0);
}
