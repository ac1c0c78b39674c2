#include "desktop/core/actions/program_launcher.h"

#include <sstream>
#include <string>

#include "desktop/core/commands/menu_states.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/items/item_windows.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/selection/item_selection.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionCannotRun = 634;

WORD start_error_text(int code) {
    switch (code) {
    case 0: return 307;
    case 2: return 480;
    case 3: return 402;
    case 5:
    case 18: return 482;
    case 6: return 483;
    case 10: return 484;
    case 11: return 485;
    case 12: return 486;
    case 13: return 487;
    case 14: return 488;
    case 15: return 489;
    case 16: return 490;
    case 17: return 491;
    default: return 0;
    }
}

void report_start_error(DesktopState& s, HWND window, const std::string& command, int code) {
    const std::string program = command.substr(0, command.find(' '));
    const WORD id = start_error_text(code);
    std::string reason = id != 0 ? language_string(s, id, 257) : std::string();
    if (reason.empty()) reason = "Not enough Memory";
    const std::string text = "\"" + program + "\"\r\r" + reason;
    const std::string title = language_string(s, kCaptionCannotRun, 81);
    MessageBeep(0);
    enable_desktop_windows(s, window, false);
    MessageBox(window, text.c_str(), title.c_str(), MB_ICONHAND | MB_OK);
    enable_desktop_windows(s, window, true);
}

void start_words(DesktopState& s, WORD key, int show) {
    char value[201] = {};
    GetProfileString(program_string(s, 325, 41).c_str(), program_string(s, key, 41).c_str(), "", value, sizeof value);
    std::istringstream words(value);
    for (std::string word; words >> word;) launch_program(s, s.main_window, word.c_str(), show);
}

} // namespace

int launch_program(DesktopState& s, HWND window, const char* command_line, int show) {
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    const HINSTANCE started = WinExec(command_line, static_cast<UINT>(show));
    SetCursor(old);
    if (started >= 32) return 1;
    report_start_error(s, window, command_line, started);
    return 0;
}

void start_win_ini_programs(DesktopState& s) {
    start_words(s, 323, SW_SHOWMINIMIZED);
    start_words(s, 324, SW_SHOW);
}

HLOCAL open_item(DesktopState& s, HWND window, HLOCAL item, bool) {
    const WORD kind = item_kind(item);
    const std::string title = item_title(item);
    if (s.os2_mode && s.window_table.used().size() > 20) {
        show_error(s, kMsgOutOfMemory, window, kCaptionOpening, title.c_str(), MB_ICONHAND);
        if ((kind & kMaskServiceAndPrinter) == 0)
            if (LockedItem i(item); i) i->selected = 1;
        return 0;
    }
    const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    {
        LockedItem i(item);
        if (!i) return 0;
        i->busy = 1;
        i->selected = 0;
    }
    repaint_item(window, item);
    UpdateWindow(window);
    bool opened = false;
    if ((kind & kMaskOpensWindow) != 0) {
        opened = open_item_window(s, window, item) != 0;
        if (!opened && s.last_error != 0) show_message(s, window, kCaptionOpening, title.c_str(), MB_ICONHAND);
    }
    // Documents, DOS files, services and the printer are started by the desktop's actions.
    SetCursor(old);
    if (!opened) {
        LockedItem i(item);
        if (i) {
            i->busy = 0;
            if ((kind & kMaskServiceAndPrinter) == 0) i->selected = 1;
        }
    }
    repaint_item(window, item);
    UpdateWindow(window);
    set_menu_states(s, window);
    return opened ? item : 0;
}

void open_selected_items(DesktopState& s, HWND window) {
    for (HLOCAL item : window_items(window)) {
        if (!is_item_record(item) || !item_selected(item) || item_busy(item)) continue;
        open_item(s, window, item, false);
    }
}

} // namespace ordano::desktop
