#include "desktop/core/actions/other_starts.h"

#include <algorithm>
#include <sstream>

#include "desktop/core/actions/command_file.h"
#include "desktop/core/actions/open_item.h"
#include "desktop/core/actions/program_launcher.h"
#include "desktop/core/help/help_commands.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/tracking/tracking_messages.h"
#include "desktop/dialogs/run_box.h"

namespace ordano::desktop {

namespace {

void start_words(DesktopState& s, WORD key, int show) {
    char value[201] = {};
    GetProfileString(program_string(s, 325, 41).c_str(), program_string(s, key, 41).c_str(), "", value, sizeof value);
    std::istringstream words(value);
    for (std::string word; words >> word;) {
        LaunchRequest r;
        r.window = s.main_window;
        r.command = word;
        r.show = show;
        r.type = kAppUndetermined;
        launch_program(s, r);
    }
}

// The directory of the desktop's own program file, with its backslash.
std::string program_directory(const DesktopState& s) {
    char file[81] = {};
    GetModuleFileName(s.program, file, sizeof file);
    std::string path = file;
    return path.substr(0, path.find_last_of("\\:") + 1);
}

// A program given with a drive and "\" ("C:\BIN\ED.EXE"): its drive and
// directory (the root for a program in the root) become current.
void make_program_directory_current(const std::string& program) {
    if (program.size() < 3 || program[1] != ':' || program[2] != '\\') return;
    const auto cut = program.find_last_of('\\');
    make_current(cut == 2 ? program.substr(0, 3) : program.substr(0, cut));
}

void run_tool(DesktopState& s, HWND window, WORD id) {
    char text[41] = {};
    GetMenuString(s.tools_popup, id, text, sizeof text, MF_BYCOMMAND);
    char description[41] = {}, program[201] = {}, command[201] = {}, type[2] = {};
    if (!s.links.sf.tl_open() || !s.actions.tl_entry_from_desc(text) ||
        !s.links.sf.tl_get(description, program, command, type)) {
        s.last_error = s.links.sf.get_error();
        s.links.sf.tl_close();
        show_message(s, window, kCaptionNone, text, MB_ICONHAND);
        return;
    }
    s.links.sf.tl_close();
    std::string title = text;
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    make_program_directory_current(program);
    LaunchRequest r;
    r.window = window;
    r.command = command;
    r.title = title;
    r.type = type[0] != '\0' ? type[0] : static_cast<char>(kAppUndetermined);
    launch_program(s, r);
    // Also after a failed start: the start-error box took the help window's
    // topic, and the window's own comes back.
    ask_window_topic(s, window);
}

void start_system_program(DesktopState& s, HWND window, const std::string& command) {
    LaunchRequest r;
    r.window = window;
    r.command = command;
    r.type = s.os2_mode ? kAppOs2Windows : kAppWindows;
    launch_program(s, r);
}

// Every "$" or "?" of the user's name is written "$$" or "$?" for the parser.
std::string escaped_for_parser(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '$' || c == '?') out += '$';
        out += c;
    }
    return out;
}

// The search program with the command file of the window's selected items.
void start_search(DesktopState& s, HWND window) {
    char user[25] = {}, user_directory[67] = {};
    s.links.sf.gn_get_user_info(user, user_directory);
    std::string command_file = user_directory;
    if (!command_file.empty() && command_file.back() != '\\') command_file += '\\';
    command_file += program_string(s, 303, 41);
    if (!write_command_file(s, window, command_file)) {
        show_message(s, window, kCaptionOpening, nullptr, MB_ICONHAND);
        return;
    }
    start_system_program(s, window, program_directory(s) + program_string(s, 302, 41) + " " + command_file);
}

void run_command(DesktopState& s, HWND window) {
    enable_desktop_windows(s, window, false);
    const int result = run_start_application_box(s, window);
    enable_desktop_windows(s, window, true);
    if (result == -1) show_error(s, kMsgOutOfMemory, window, kCaptionNone, nullptr, MB_ICONHAND);
}

} // namespace

void start_win_ini_programs(DesktopState& s) {
    start_words(s, 323, SW_SHOWMINIMIZED);
    start_words(s, 324, SW_SHOW);
}

bool run_start_command(DesktopState& s, HWND window, WORD id) {
    constexpr WORD kSearch = 1121, kEditors = 1140, kControl = 1144, kInstall = 1145, kRun = 1150;
    if (id >= 1 && static_cast<int>(id) <= s.tools_count) {
        run_tool(s, window, id);
        return true;
    }
    switch (id) {
    case kSearch: start_search(s, window); return true;
    case kRun: run_command(s, window); return true;
    case kControl: start_system_program(s, window, program_string(s, s.os2_mode ? 308 : 309, 41)); return true;
    case kInstall:
        start_system_program(s, window, program_directory(s) + program_string(s, s.os2_mode ? 312 : 301, 41));
        return true;
    case kEditors: {
        char user[25] = {}, user_directory[67] = {};
        s.links.sf.gn_get_user_info(user, user_directory);
        if (!s.os2_mode) AnsiToOem(user, user);
        start_system_program(s, window,
                             program_directory(s) + program_string(s, s.os2_mode ? 312 : 301, 41) + " " +
                                 escaped_for_parser(user));
        return true;
    }
    default: return false;
    }
}

bool start_typed_command(DesktopState& s, HWND window, const std::string& command, bool minimized, char type) {
    char program[201] = {};
    s.actions.program_from_command(program, command.c_str());
    make_program_directory_current(program);
    LaunchRequest r;
    r.window = window;
    r.command = command;
    r.show = minimized ? SW_SHOWMINIMIZED : SW_SHOW;
    r.type = type;
    if (!launch_program(s, r)) return false;
    SendMessage(window, kMsgStartPlayback, 1, 0);
    return true;
}

} // namespace ordano::desktop
