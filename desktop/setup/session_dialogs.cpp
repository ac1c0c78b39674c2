#include "desktop/setup/session_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "desktop/core/help/help_commands.h"
#include "desktop/core/message_routine.h"

namespace ordano::desktop {

namespace {

constexpr int kLoginDialog = 1025;
constexpr int kExitDialog = 1009;
constexpr int kUserNameField = 1332;
constexpr int kExitWindowsBox = 1711;
constexpr WORD kExitTopic = 2019;

void enable_login_button(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLength(GetDlgItem(dialog, kUserNameField)) > 0);
}

void log_in_from_dialog(DesktopState& s, HWND dialog) {
    char typed[25] = {};
    GetDlgItemText(dialog, kUserNameField, typed, sizeof typed);
    AnsiLower(typed);
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    SetCapture(dialog);
    const bool ok = s.links.sf.initialise(typed) != 0;
    s.last_error = s.links.sf.get_error();
    ReleaseCapture();
    SetCursor(old);
    if (ok) {
        if (s.last_error == kMsgLowDiskSpace) show_message(s, dialog, kCaptionLoggingIn, typed, MB_ICONEXCLAMATION);
        EndDialog(dialog, 1);
        return;
    }
    show_message(s, dialog, kCaptionLoggingIn, typed, MB_ICONHAND);
    s.links.sf.gn_set_user_info("");
    SetFocus(GetDlgItem(dialog, kUserNameField));
}

INT exit_windows_setting(DesktopState& s) {
    INT exit_windows = 0;
    s.links.sf.gn_get_info(nullptr, nullptr, nullptr, nullptr, &exit_windows, nullptr, nullptr, nullptr);
    return exit_windows;
}

void post_exit_topic(DesktopState& s) {
    post_help_topic(s, kExitTopic);
}

void start_exit_dialog(DesktopState& s, HWND dialog) {
    post_exit_topic(s);
    const HWND box = GetDlgItem(dialog, kExitWindowsBox);
    if (s.os2_mode) {
        EnableWindow(box, FALSE);
        ShowWindow(box, SW_HIDE);
        return;
    }
    char shell[145] = {};
    GetPrivateProfileString(program_string(s, 320, 41).c_str(), program_string(s, 321, 41).c_str(),
                            program_string(s, 310, 41).c_str(), shell, sizeof shell, "system.ini");
    if (shell_is_desktop(shell, program_string(s, 300, 41).c_str())) {
        CheckDlgButton(dialog, kExitWindowsBox, 1);
        EnableWindow(box, FALSE);
    } else {
        CheckDlgButton(dialog, kExitWindowsBox, exit_windows_setting(s) != 0 ? 1 : 0);
    }
}

// OK: a changed setting is stored and saved first.
void finish_exit_dialog(DesktopState& s, HWND dialog) {
    if (s.os2_mode) {
        EndDialog(dialog, 1);
        return;
    }
    const INT checked = IsDlgButtonChecked(dialog, kExitWindowsBox) != 0 ? 1 : 0;
    if (checked == (exit_windows_setting(s) != 0 ? 1 : 0)) {
        EndDialog(dialog, 1);
        return;
    }
    if (!s.links.sf.gn_set_info(nullptr, nullptr, nullptr, nullptr, &checked, nullptr)) {
        s.last_error = s.links.sf.get_error();
        show_message(s, dialog, kCaptionSettingUp, nullptr, MB_ICONHAND);
        EndDialog(dialog, 0);
        return;
    }
    // A missing or read-only configuration file: the session ends without saving.
    char user[25] = {};
    char directory[67] = {};
    s.links.sf.gn_get_user_info(user, directory);
    std::string file = directory;
    if (!file.empty() && file.back() != '\\') file += '\\';
    file += s.os2_mode ? "ordos2.ini" : "ordano.ini";
    const int handle = _lopen(file.c_str(), OF_READWRITE);
    if (handle == HFILE_ERROR) {
        EndDialog(dialog, 1);
        return;
    }
    _lclose(static_cast<HFILE>(handle));
    if (s.links.sf.write_ini()) {
        EndDialog(dialog, 1);
        return;
    }
    s.last_error = s.links.sf.get_error();
    show_message(s, dialog, kCaptionSettingUp, nullptr, MB_ICONHAND);
    EndDialog(dialog, 0);
}

} // namespace

bool shell_is_desktop(const char* shell, const char* own_file_name) {
    const char* name = std::strrchr(shell, '\\');
    name = name != nullptr ? name + 1 : shell;
    std::string trimmed = name;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    return lstrcmpi(trimmed.c_str(), own_file_name) == 0;
}

BOOL CALLBACK LOGINBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    DesktopState& s = desktop_state();
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, kUserNameField, EM_LIMITTEXT, 24, 0);
        enable_login_button(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wparam) {
        case kUserNameField: enable_login_button(dialog); return TRUE;
        case IDOK:
            if (GetWindowTextLength(GetDlgItem(dialog, kUserNameField)) > 0) log_in_from_dialog(s, dialog);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

BOOL CALLBACK ENDSESSIONBOX(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    DesktopState& s = desktop_state();
    switch (message) {
    case WM_INITDIALOG: start_exit_dialog(s, dialog); return TRUE;
    case WM_ACTIVATE:
        if (wparam != WA_INACTIVE) post_exit_topic(s);
        return FALSE;
    case WM_COMMAND:
        switch (wparam) {
        case kExitWindowsBox:
            if (IsWindowEnabled(GetDlgItem(dialog, kExitWindowsBox)))
                CheckDlgButton(dialog, kExitWindowsBox, IsDlgButtonChecked(dialog, kExitWindowsBox) ? 0 : 1);
            return TRUE;
        case IDOK: finish_exit_dialog(s, dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kCmdHelpContextAgain: post_exit_topic(s); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

int run_login_dialog(DesktopState& s, HWND owner) {
    return DialogBox(s.language, MAKEINTRESOURCE(kLoginDialog), owner, LOGINBOX);
}

int run_exit_dialog(DesktopState& s, HWND owner) {
    return DialogBox(s.language, MAKEINTRESOURCE(kExitDialog), owner, ENDSESSIONBOX);
}

} // namespace ordano::desktop
