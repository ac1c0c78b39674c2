// DefDlgProc: the window procedure of the dialog class. It calls the
// dialog procedure first; what that leaves, it handles as a dialog does.
#include "winsys/gdi/gdi_api.h"
#include "winsys/user/dialogs/dialog_focus.h"
#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs {

namespace {

// Messages whose answer is the dialog procedure's return value itself
// rather than DWL_MSGRESULT.
bool answers_directly(UINT message) {
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

void remember_focus(HWND dlg) {
    DialogState* s = dialog_state(dlg);
    const HWND focus = GetFocus();
    if (s != nullptr && focus != 0 && IsChild(dlg, focus)) s->saved_focus = focus;
}

void restore_focus(HWND dlg) {
    DialogState* s = dialog_state(dlg);
    if (s == nullptr) return;
    HWND target = s->saved_focus;
    const auto style = static_cast<DWORD>(GetWindowLong(target, GWL_STYLE));
    if (target == 0 || !IsWindow(target) || !IsChild(dlg, target) || (style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
        target = GetNextDlgTabItem(dlg, 0, FALSE);
    if (target != 0) SetFocus(target);
}

// A press that a transparent control (a group box) let through to the
// dialog goes to the control beneath it, as it would have on the platform.
bool pass_to_control_beneath(HWND dlg, UINT message, WPARAM wparam, LPARAM lparam) {
    POINT screen{static_cast<INT>(LOWORD(lparam)), static_cast<INT>(HIWORD(lparam))};
    ClientToScreen(dlg, &screen);
    for (HWND c = GetWindow(dlg, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        if ((style & WS_VISIBLE) == 0) continue;
        RECT r;
        GetWindowRect(c, &r);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        if (SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) continue;
        if ((style & WS_DISABLED) != 0) return true;
        POINT local = screen;
        ScreenToClient(c, &local);
        SendMessage(c, message, wparam, MAKELPARAM(local.x, local.y));
        return true;
    }
    return false;
}

LRESULT default_dialog_handling(HWND dlg, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_ACTIVATE:
        if (wparam == WA_INACTIVE) remember_focus(dlg);
        else if ((GetWindowLong(dlg, GWL_STYLE) & WS_MINIMIZE) == 0) restore_focus(dlg);
        return 0;
    case WM_SETFOCUS:
        // The dialog itself never keeps the focus: it goes to a control.
        restore_focus(dlg);
        return 0;
    case WM_CLOSE: {
        // Closing is cancelling, when Cancel can be pressed.
        HWND cancel = GetDlgItem(dlg, kIdCancel);
        if (cancel == 0 || IsWindowEnabled(cancel))
            PostMessage(dlg, WM_COMMAND, kIdCancel, MAKELONG(cancel, BN_CLICKED));
        return 0;
    }
    case DM_GETDEFID: {
        DialogState* s = dialog_state(dlg);
        return s != nullptr && s->default_id != 0 ? MAKELONG(s->default_id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        set_default_id(dlg, wparam);
        return TRUE;
    case WM_GETFONT: {
        DialogState* s = dialog_state(dlg);
        return s != nullptr ? static_cast<LRESULT>(s->font) : 0;
    }
    case WM_NCDESTROY: {
        const LRESULT r = DefWindowProc(dlg, message, wparam, lparam);
        if (DialogManager* manager = current_dialog_manager()) manager->detach(dlg);
        return r;
    }
    case WM_ERASEBKGND: {
        // The procedure may choose the background through WM_CTLCOLOR.
        const auto brush = static_cast<HBRUSH>(
            SendMessage(dlg, WM_CTLCOLOR, wparam, MAKELONG(dlg, CTLCOLOR_DLG)));
        if (brush == 0) return DefWindowProc(dlg, message, wparam, lparam);
        RECT client;
        GetClientRect(dlg, &client);
        FillRect(static_cast<HDC>(wparam), &client, brush);
        return 1;
    }
    case WM_CTLCOLOR: return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pass_to_control_beneath(dlg, message, wparam, lparam)) return 0;
        return DefWindowProc(dlg, message, wparam, lparam);
    default: return DefWindowProc(dlg, message, wparam, lparam);
    }
}

} // namespace

} // namespace winsys::user::dialogs

using namespace winsys::user::dialogs;

LRESULT DefDlgProc(HWND hwndDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    DialogState* s = dialog_state(hwndDlg);
    if (s != nullptr && s->procedure != nullptr) {
        const DLGPROC procedure = s->procedure;
        SetWindowLong(hwndDlg, DWL_MSGRESULT, 0);
        const BOOL handled = procedure(hwndDlg, uMsg, wParam, lParam);
        if (answers_directly(uMsg)) {
            if (handled != 0 || uMsg == WM_INITDIALOG) return handled;
        } else if (handled != 0) {
            return IsWindow(hwndDlg) ? GetWindowLong(hwndDlg, DWL_MSGRESULT) : 0;
        }
        if (!IsWindow(hwndDlg)) return 0;
    }
    if (s == nullptr && uMsg == WM_INITDIALOG) return TRUE;
    return default_dialog_handling(hwndDlg, uMsg, wParam, lParam);
}
