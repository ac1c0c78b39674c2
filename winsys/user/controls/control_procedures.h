// The window procedures of the standard control classes.
#pragma once

#include "winsys/user/user_types.h"

namespace winsys::user::controls {

// Six window procedures, one for each standard control class, take a message and return its
// result; each is put in a class record's lpfnWndProc when the classes are registered, so messages
// reach them by way of the window's class.
LRESULT CALLBACK button_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK static_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK edit_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK listbox_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK combobox_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK scrollbar_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace winsys::user::controls
