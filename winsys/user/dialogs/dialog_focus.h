// What the dialog's keyboard interface does to its controls: moving the
// focus (an edit's text selected, the default push button's look following
// a focused push button), pressing a button as the space bar would, and the
// default push button id.
#pragma once

#include "winsys/user/user_types.h"

namespace winsys::user::dialogs {

// The ids the dialog manager itself sends (OK and Cancel).
inline constexpr WORD kIdOk = 1;
inline constexpr WORD kIdCancel = 2;

// WM_GETDLGCODE of a control (0 for no window).
LRESULT dialog_code(HWND control, const MSG* message = nullptr);
bool is_push_button(LRESULT code);

void focus_control(HWND dialog, HWND control);
// A click by the keyboard: the button's own space-bar press and release.
void press_button(HWND button);
// Enter: the focused push button, else the default push button (IDOK when
// there is none); nothing when that button is disabled.
void press_default(HWND dialog);
// DM_SETDEFID: the id and the buttons' look.
void set_default_id(HWND dialog, WORD id);

} // namespace winsys::user::dialogs
