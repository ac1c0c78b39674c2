// The session's two dialogs: "Log in to Ordano" (1025) and "Exit Ordano" (1009).
#pragma once

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

BOOL CALLBACK LOGINBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
BOOL CALLBACK ENDSESSIONBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Modal over `owner`: 1 logged in / end the session, 0 Cancel, -1 when the dialog cannot be made.
int run_login_dialog(DesktopState& s, HWND owner);
int run_exit_dialog(DesktopState& s, HWND owner);

// Whether a SYSTEM.INI shell value names the desktop program.
bool shell_is_desktop(const char* shell, const char* own_file_name);

} // namespace ordano::desktop
