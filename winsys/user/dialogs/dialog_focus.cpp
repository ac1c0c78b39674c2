/*
 * Moves the focus among a dialog's controls, keeps the default look on the right push button and
 * presses buttons from the keyboard. Controls are told apart by their WM_GETDLGCODE answer, not by
 * class. focus_control and set_default_id both finish by restyling the children, and press_default
 * follows the same rule: a focused push button comes before the stored default id.
 */
#include "winsys/user/dialogs/dialog_focus.h"

#include "winsys/user/dialogs/dialog_manager.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs {

namespace {

// The style is sent only when the look changes, which avoids needless repainting. Controls that
// are not push buttons are left alone.
void set_button_look(HWND button, bool is_default) {
    const LRESULT code = dialog_code(button);
    if (!is_push_button(code)) return;
    const bool now_default = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (now_default != is_default)
        SendMessage(button, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, MAKELONG(TRUE, 0));
}

// While a push button has the focus it looks like the default; otherwise
// the dialog's default push button does.
void show_default_for(HWND dialog, HWND focus) {
    DialogState* s = dialog_state(dialog);
    const WORD default_id = s != nullptr ? s->default_id : 0;
    const bool focus_is_push = focus != 0 && is_push_button(dialog_code(focus));
    for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        // With OK as the default and the focus on Cancel, Cancel gets the look and OK loses it.
        // Once an edit control has the focus, OK gets it back. The stored id does not change.
        const bool wanted = focus_is_push ? c == focus : GetDlgCtrlID(c) == default_id;
        set_button_look(c, wanted);
    }
}

} // namespace

LRESULT dialog_code(HWND control, const MSG* message) {
    if (control == 0 || !IsWindow(control)) return 0;
    return SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(message));
}

bool is_push_button(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void focus_control(HWND dialog, HWND control) {
    if (control == 0 || !IsWindow(control)) return;
    SetFocus(control);
    // A focus handler may have moved the focus elsewhere, and that choice is kept.
    if (GetFocus() != control) return;
    // The range 0 to 0x7FFF selects the control's text, so typing replaces it.
    if ((dialog_code(control) & DLGC_HASSETSEL) != 0) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    show_default_for(dialog, control);
}

void press_button(HWND button) {
    if (button == 0 || !IsWindowEnabled(button)) return;
    SendMessage(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
    // The key press may have destroyed the button, so it is checked before the release is sent.
    if (IsWindow(button)) SendMessage(button, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
}

void press_default(HWND dialog) {
    const HWND focus = GetFocus();
    WORD id = 0;
    if (focus != 0 && IsChild(dialog, focus) && is_push_button(dialog_code(focus))) {
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
        // Without the DC_HASDEFID mark the answer names no button, and kIdOk is used.
        id = HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : kIdOk;
    }
    HWND button = GetDlgItem(dialog, id);
    // A disabled button swallows the key. An id without a control still sends WM_COMMAND, with a
    // button handle of 0.
    if (button != 0 && !IsWindowEnabled(button)) return;
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

void set_default_id(HWND dialog, WORD id) {
    DialogState* s = dialog_state(dialog);
    if (s == nullptr) return;
    s->default_id = id;
    const HWND focus = GetFocus();
    // A focus outside this dialog is passed as 0, so the default button gets the look.
    show_default_for(dialog, focus != 0 && IsChild(dialog, focus) ? focus : 0);
}

} // namespace winsys::user::dialogs
