#include "desktop/core/program_entry.h"

#include <cctype>
#include <cstring>
#include <string>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/commands/views.h"
#include "desktop/core/desktop_build.h"
#include "desktop/core/desktop_wndproc.h"
#include "desktop/core/help/help_window.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/actions/other_starts.h"
#include "desktop/setup/session_dialogs.h"
#include "shared/field_copy.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::desktop {

namespace {

constexpr UINT kMsgActivateMain = 1035;
constexpr WORD kCmdLogin = 1113;
constexpr UINT kTimerOs2Poll = 1;

bool register_classes(DesktopState& s) {
    struct ClassRow {
        WORD name;
        WNDPROC procedure;
        HICON icon;
        HBRUSH background;
    };
    const ClassRow rows[] = {
        {200, DESKTOPWNDPROC, LoadIcon(s.program, "tarnicon"), static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)},
        {201, DESKTOPWNDPROC, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
        {202, HELPWNDPROC, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))},
    };
    for (const ClassRow& row : rows) {
        const std::string name = program_string(s, row.name, 41);
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = row.procedure;
        wc.cbWndExtra = 2;
        wc.hInstance = s.program;
        wc.hIcon = row.icon;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = row.background;
        wc.lpszClassName = name.c_str();
        if (RegisterClass(&wc) == 0) return false;
    }
    return true;
}

HINSTANCE load_by_string(const DesktopState& s, WORD id) {
    return LoadLibrary(program_string(s, id, 41).c_str());
}

// Start-up step 3: every sub-step must hold.
bool initialise(DesktopState& s) {
    if (!load_linked_libraries(s.links) || !s.links.cf.init()) return false;
    if (!load_action_libraries(s.links, s.actions)) return false;
    s.language = load_by_string(s, 306);
    if (s.language < 32) return false;
    s.help = load_by_string(s, 307);
    if (s.help < 32) return false;
    s.platform = load_by_string(s, s.os2_mode ? 305 : 304);
    if (s.platform < 32) return false;
    if (!bind_platform_entries(s.platform, s.platform_entries)) return false;
    if (!register_classes(s)) return false;
    char directory[67] = {};
    s.start_drive = winsys::crt::_getdrive();
    if (winsys::crt::_getdcwd(s.start_drive, directory, sizeof directory) != nullptr) s.start_directory = directory;
    s.window_table.clear();
    return true;
}

std::string user_name_from(const DesktopState& s, LPCSTR command_line) {
    char line[66] = {};
    if (command_line != nullptr && *command_line != '\0') {
        const bool convert = s.os2_mode || HIBYTE(LOWORD(GetVersion())) == 0;
        if (convert) OemToAnsiBuff(command_line, line, sizeof line - 1);
        else copy_out(line, command_line, sizeof line);
    }
    std::string text = line;
    const auto first = text.find_first_not_of(' ');
    if (first != std::string::npos) {
        const auto end = text.find(' ', first);
        return text.substr(first, end == std::string::npos ? std::string::npos : end - first);
    }
    char configured[25] = {};
    GetProfileString("ORDANO", program_string(s, 331, 41).c_str(), "", configured, sizeof configured);
    return configured;
}

void read_title_font(DesktopState& s) {
    INT height = 0;
    INT width = 0;
    if (s.links.sf.gn_get_info(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &height, &width)) {
        s.font_height = height;
        s.font_width = width;
    }
}

bool log_in(DesktopState& s, LPCSTR command_line) {
    const HWND main = s.main_window;
    std::string name = user_name_from(s, command_line);
    bool logged_in = false;
    if (!name.empty()) {
        std::vector<char> lower(name.begin(), name.end());
        lower.push_back('\0');
        AnsiLower(lower.data());
        name = lower.data();
        if (name.size() > 24) {
            s.last_error = kMsgNoSuchUser;
        } else {
            logged_in = s.links.sf.initialise(name.c_str()) != 0;
            s.last_error = s.links.sf.get_error();
        }
        if (!logged_in) {
            show_message(s, main, kCaptionLoggingIn, name.c_str(), MB_ICONHAND);
            s.links.sf.gn_set_user_info("");
        } else if (s.last_error == kMsgLowDiskSpace) {
            show_message(s, main, kCaptionLoggingIn, name.c_str(), MB_ICONEXCLAMATION);
        }
    }
    reset_view(main);
    if (logged_in) {
        enter_desktop(s);
        return true;
    }
    return SendMessage(main, WM_COMMAND, kCmdLogin, 0) == 1;
}

void message_loop(DesktopState& s, HACCEL accelerators, MSG& msg) {
    while (GetMessage(&msg, 0, 0, 0)) {
        if (s.rename_edit == 0 && s.accelerator_window != 0 &&
            TranslateAccelerator(s.accelerator_window, accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

DesktopState& desktop_state() { return winsys::modules::this_module_state<DesktopState>(); }

void release_run_time_libraries(DesktopState& s) {
    free_action_libraries(s.actions);
    s.platform_entries = {}; // gone with the platform library: nothing calls them after
    for (HINSTANCE* library : {&s.platform, &s.help, &s.language}) {
        if (*library >= 32) FreeLibrary(*library);
        *library = 0;
    }
}

void enter_desktop(DesktopState& s) {
    read_title_font(s);
    build_desktop(s);
    set_menu_states(s, s.main_window);
    UpdateWindow(s.main_window);
}

int run_login_command(DesktopState& s) {
    for (HLOCAL item : window_items(s.main_window)) {
        if (!item_busy(item) || item_opened(item) == 0) continue;
        s.last_error = kMsgWindowsStillOpen;
        show_message(s, s.main_window, kCaptionLoggingIn, item_title(item).c_str(), MB_ICONHAND);
        return 0;
    }
    enable_desktop_windows(s, s.main_window, false);
    const int result = run_login_dialog(s, s.main_window);
    enable_desktop_windows(s, s.main_window, true);
    if (result == -1) {
        show_error(s, kMsgOutOfMemory, s.main_window, kCaptionNone, nullptr, MB_ICONHAND);
        return 0;
    }
    if (result != 1) return 0;
    enter_desktop(s);
    return 1;
}

int ordano_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    DesktopState& s = desktop_state();
    s.program = instance;
    s.os2_mode = (GetWinFlags() & WF_OS2) != 0;
    // 1. The first program of the session, normally as its shell.
    if (!s.os2_mode && GetNumTasks() == 1) s.single_task = true;
    // 2. A second start only activates the window that exists.
    for (WORD id : {WORD{200}, WORD{203}}) {
        const HWND existing = FindWindow(program_string(s, id, 40).c_str(), nullptr);
        if (existing != 0) {
            PostMessage(existing, kMsgActivateMain, 0, 0);
            return 0;
        }
    }
    // 3.
    if (!initialise(s)) {
        if (const HWND active = GetActiveWindow(); active != 0) {
            s.last_error = kMsgSystemStartup;
            show_message(s, active, kCaptionInitializing, nullptr, MB_ICONHAND);
        }
        release_run_time_libraries(s);
        free_linked_libraries(s.links);
        return 0;
    }
    // 4. The main window, hidden until the log-in is done.
    const HMENU menu = LoadMenu(s.language, "DesktopMenu");
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    if (s.os2_mode) {
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN) * 85 / 100;
    }
    s.main_window = CreateWindow(program_string(s, 200, 41).c_str(), program_string(s, 259, 81).c_str(),
                                 WS_OVERLAPPEDWINDOW, 0, 0, width, height, 0, menu, instance, nullptr);
    if (s.main_window == 0) {
        release_run_time_libraries(s);
        free_linked_libraries(s.links);
        return 0;
    }
    // 5.
    if (s.os2_mode) SetTimer(s.main_window, kTimerOs2Poll, 250, nullptr);
    // 6.
    s.window_table.add(s.main_window);
    // 7.
    if (!log_in(s, command_line)) {
        release_run_time_libraries(s);
        PostQuitMessage(0);
        s.links.sf.initialise(nullptr);
        free_linked_libraries(s.links);
        return 0;
    }
    // 8. WIN.INI load and run at a single-task start.
    if (s.single_task) start_win_ini_programs(s);
    // 9.
    build_tools_menu(s);
    // 10.
    if (s.os2_mode) {
        auto set_input_hook = reinterpret_cast<WORD(WINAPI*)()>(s.platform_entries.set_input_hook);
        if (set_input_hook() == 0) {
            s.last_error = kMsgSystemStartup;
            show_message(s, s.main_window, kCaptionInitializing, nullptr, MB_ICONHAND);
            release_run_time_libraries(s);
            PostQuitMessage(0);
            return 0;
        }
    }
    // 11.
    s.links.ui.init_hooks(s.main_window);
    ShowWindow(s.main_window, show);
    UpdateWindow(s.main_window);
    ShowCursor(TRUE);
    const HACCEL accelerators = LoadAccelerators(instance, "Accelerators");
    if (s.accelerator_window == 0) s.accelerator_window = s.main_window;
    // 12.
    MSG msg{};
    message_loop(s, accelerators, msg);
    // 13. The windows go (the item windows with their owner) while the libraries are there.
    if (IsWindow(s.main_window)) DestroyWindow(s.main_window);
    s.links.sf.initialise(nullptr);
    free_linked_libraries(s.links);
    return static_cast<int>(msg.wParam);
}

} // namespace ordano::desktop
