#include "desktop/core/actions/program_launcher.h"

#include <algorithm>
#include <cstring>

#include "platform/key_passer.h"
#include "desktop/core/actions/temporary_printer.h"
#include "desktop/core/items/item_fill.h"
#include "desktop/core/items/item_store.h"
#include "desktop/core/message_routine.h"
#include "desktop/core/tracking/tracking_messages.h"
#include "platform/platform_functions.h"
#include "shared/start_error_text.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::desktop {

namespace {

constexpr WORD kCaptionCannotRun = 634;
constexpr WORD kCaptionPrinting = 636;
constexpr WORD kMsgPathTooLong = 325;
constexpr WORD kMsgSystemError = 327;
constexpr WORD kMsgBadSwitch = 471;
constexpr WORD kMsgCommandTooLong = 470;
constexpr std::size_t kMaxPath = 66;
constexpr std::size_t kMaxCommandLine = 120;
constexpr WORD kMaxSpeed = 60;

enum SwitchCode : INT { kNoSwitch = 0, kUnknownSwitch = 1, kPrintSwitch = 2, kRunOrActivate = 3, kFullScreen = 4 };

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// After the last backslash or colon.
std::string base_name(const std::string& program) {
    const auto cut = program.find_last_of("\\:");
    return cut == std::string::npos ? program : program.substr(cut + 1);
}

std::string without_extension(const std::string& name) { return name.substr(0, name.find('.')); }

void show_with_title(DesktopState& s, WORD id, HWND window, WORD caption, const std::string& title) {
    show_error(s, id, window, caption, title.empty() ? nullptr : title.c_str(), MB_ICONHAND);
}

template <typename Function>
Function platform_entry(FARPROC entry) {
    return reinterpret_cast<Function>(entry);
}

// The command without its first word and the blanks after it.
std::string without_program_word(const std::string& command) {
    const auto start = command.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const auto end = command.find(' ', start);
    if (end == std::string::npos) return {};
    const auto next = command.find_first_not_of(' ', end);
    return next == std::string::npos ? std::string() : command.substr(next);
}

// The started OS/2 program of that base name, as a record of the list.
const Os2Program* os2_program_named(const DesktopState& s, const std::string& name) {
    for (const Os2Program& p : s.launch.os2_programs)
        if (lstrcmpi(p.name.c_str(), name.c_str()) == 0) return &p;
    return nullptr;
}

void add_os2_program(DesktopState& s, WORD session, WORD second_id, const std::string& name, WORD flags) {
    s.launch.os2_programs.push_back(Os2Program{session, second_id, s.current_item, name, flags});
    s.current_item = 0;
}

// "C:" and "\DOCS" of "C:\DOCS" ("\" for a root).
std::pair<std::string, std::string> split_drive(const std::string& directory) {
    if (directory.size() < 2 || directory[1] != ':') return {"", directory};
    std::string rest = directory.substr(2);
    if (rest.empty()) rest = "\\";
    return {directory.substr(0, 2), rest};
}

std::string joined(const std::string& directory, const std::string& name) {
    return !directory.empty() && directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

struct Expanded {
    std::string command;
    WORD state = 0;
    std::vector<BYTE> keys;
    WORD speed = 0;
    WORD mode = 0;
};

} // namespace

HWND program_window(const std::string& program_base, bool os2_mode) {
    struct Search {
        std::string wanted;
        bool visible_only;
        HWND found = 0;
    } search{without_extension(program_base), !os2_mode};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto& find = *reinterpret_cast<Search*>(data);
            if (GetParent(w) != 0 || (find.visible_only && !IsWindowVisible(w))) return TRUE;
            char class_name[41] = {};
            GetClassName(w, class_name, sizeof class_name);
            if (std::strcmp(class_name, "#32772") == 0 || std::strcmp(class_name, "#32768") == 0) return TRUE;
            char module_file[81] = {};
            GetModuleFileName(static_cast<HINSTANCE>(GetWindowWord(w, GWW_HINSTANCE)), module_file,
                              sizeof module_file);
            if (lstrcmpi(without_extension(base_name(module_file)).c_str(), find.wanted.c_str()) != 0) return TRUE;
            find.found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void report_start_error(DesktopState& s, HWND window, const std::string& command, WORD text_id) {
    std::string reason = text_id != 0 ? language_string(s, text_id, 257) : std::string();
    if (reason.empty()) reason = "Not enough Memory";
    const std::string text = "\"" + trimmed(command).substr(0, trimmed(command).find(' ')) + "\"\r\r" + reason;
    const std::string title = language_string(s, kCaptionCannotRun, 81);
    MessageBeep(0);
    enable_desktop_windows(s, window, false);
    MessageBox(window, text.c_str(), title.c_str(), MB_ICONHAND | MB_OK);
    enable_desktop_windows(s, window, true);
}

void stamp_start(HLOCAL item) {
    winsys::crt::dosdate_t date{};
    winsys::crt::dostime_t time{};
    winsys::crt::_dos_getdate(&date);
    winsys::crt::_dos_gettime(&time);
    LockedItem i(item);
    if (!i) return;
    i->start_date = static_cast<WORD>(((date.year - 1980) << 9) | (date.month << 5) | date.day);
    i->start_time = static_cast<WORD>((time.hour << 11) | (time.minute << 5) | (time.second / 2));
}

int launch_program(DesktopState& s, const LaunchRequest& request) {
    const HWND w = request.window;
    const std::string& title = request.title;
    ActionLibraries& calls = s.actions;
    s.last_error = 0;
    // 1. The working directory.
    // One that does not fit is refused: cut, it would name another directory.
    const std::string directory =
        request.working_directory.empty() ? window_directory(s, w) : request.working_directory;
    if (directory.size() > kMaxPath) {
        show_with_title(s, kMsgPathTooLong, w, kCaptionNone, title);
        return 0;
    }
    char type = request.type;
    HWND running = request.running;
    WORD switch_flags = 0;

    // 2. The switch.
    std::string command = request.command;
    LPCSTR rest = nullptr;
    switch (calls.check_switches(command.c_str(), &rest)) {
    case kPrintSwitch:
        if (request.file_count == 0) {
            if (s.launch.printer.set) {
                MessageBeep(0);
                return 0;
            }
            const std::string choice = rest != nullptr ? rest : "";
            if (const WORD refused = set_temporary_printer(s, choice, s.current_item, 0)) {
                show_with_title(s, refused, w, kCaptionPrinting, command);
                return 0;
            }
            return 1;
        }
        command = rest != nullptr ? rest : "";
        break;
    case kRunOrActivate:
        command = rest != nullptr ? rest : "";
        switch_flags |= kSwitchRunOrActivate;
        if (running == 0) {
            char program[201] = {};
            calls.program_from_command(program, command.c_str());
            const std::string name = base_name(program);
            if (s.os2_mode && os2_program_named(s, name) != nullptr) {
                switch_flags |= kSwitchFoundInOs2List;
            } else if ((running = program_window(name, s.os2_mode)) != 0 ||
                       (running = calls.window_from_program(program)) != 0) {
                switch_flags |= kSwitchFoundAsWindow;
            }
        }
        break;
    case kFullScreen:
        command = rest != nullptr ? rest : "";
        if (s.os2_mode) type = kAppOs2FullScreen;
        break;
    case kUnknownSwitch: show_with_title(s, kMsgBadSwitch, w, kCaptionNone, title); return 0;
    default: break;
    }
    const bool found_in_os2_list = (switch_flags & kSwitchFoundInOs2List) != 0;
    // Only a program the switch found is activated as such (1039's flag);
    // the caller's running window (an editor's running command) is not.
    const bool found_by_switch = (switch_flags & (kSwitchFoundAsWindow | kSwitchFoundInOs2List)) != 0;
    const bool activating = running != 0 || found_in_os2_list;

    // 3. The program.
    char program_buffer[201] = {};
    calls.program_from_command(program_buffer, command.c_str());
    const std::string program = program_buffer;
    if (program.size() > kMaxPath) {
        show_with_title(s, kMsgPathTooLong, w, kCaptionNone, title);
        return 0;
    }
    WORD program_type = 0;
    if (s.os2_mode) {
        if (const WORD refused = platform_entry<platform::Os2GetAppType>(s.platform_entries.get_app_type)(
                program.c_str(), &type, &program_type)) {
            show_with_title(s, refused, w, kCaptionNone, title);
            return 0;
        }
    }

    // 4. The arguments.
    const std::string arguments = activating ? without_program_word(command) : command;
    WORD file_count = request.file_count;
    if (file_count == 0 && !request.files.empty()) file_count = 1;

    // 5. The expansion.
    Expanded expanded;
    {
        const auto [drive, rest_of_directory] = split_drive(directory);
        std::vector<char> command_buffer(platform::kParserCommandBytes, '\0');
        std::copy_n(arguments.begin(), std::min<std::size_t>(arguments.size(), command_buffer.size() - 1),
                    command_buffer.begin());
        std::vector<char> file_list(request.files.size() * platform::kParserFileNameBytes, '\0');
        for (std::size_t i = 0; i < request.files.size(); ++i)
            std::strncpy(&file_list[i * platform::kParserFileNameBytes], request.files[i].c_str(),
                         platform::kParserFileNameBytes - 1);
        std::vector<BYTE> keys(platform::kParserKeyBytes);
        WORD unused = 0, key_bytes = 0, state = 0, speed = 0, mode = 0;
        const HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
        const BOOL ok = calls.expand(w, s.help_window, title.c_str(), drive.c_str(), rest_of_directory.c_str(),
                                     file_count, file_list.empty() ? nullptr : file_list.data(),
                                     command_buffer.data(), &unused, platform::kParserCommandBytes, keys.data(),
                                     platform::kParserKeyBytes, &key_bytes, static_cast<BYTE>(type), &state, &speed,
                                     &mode, 0);
        SetCursor(old);
        if (!ok) {
            show_with_title(s, calls.parse_error(), w, kCaptionNone, title);
            return 0;
        }
        if (state == platform::kPromptCancelled) return 0;
        expanded.command = command_buffer.data();
        expanded.state = state;
        keys.resize(request.no_keys ? 0 : key_bytes);
        expanded.keys = std::move(keys);
        expanded.speed = std::min(speed, kMaxSpeed);
        expanded.mode = mode;
    }

    // 6. The final command line.
    if (expanded.command.size() > kMaxCommandLine) {
        show_with_title(s, kMsgCommandTooLong, w, kCaptionNone, title);
        return 0;
    }
    std::string line = expanded.command;
    if (expanded.state == platform::kFilesAppendedByCaller)
        for (WORD i = 0; i < file_count && i < request.files.size(); ++i) line += " " + joined(directory, request.files[i]);
    if (line.size() > kMaxCommandLine) {
        show_with_title(s, kMsgCommandTooLong, w, kCaptionNone, title);
        return 0;
    }
    bool keys_to_play = !expanded.keys.empty();

    // 7, 8. The show command; a DOS program's keys need the key passer.
    int show = request.show;
    if (keys_to_play && show == SW_SHOWMINIMIZED) show = SW_SHOW;
    if (!s.os2_mode && type == kAppDos) {
        SendMessage(w, kMsgKeyPasserTimer, 0, 0);
        if (keys_to_play)
            if (const WORD refused = platform::key_passer_presence()) {
                show_with_title(s, refused, w, kCaptionNone, title);
                expanded.keys.clear();
                keys_to_play = false;
            }
    }

    // 9. What Part of the desktop follows the start.
    const std::string name = base_name(program).substr(0, 12);
    SendMessage(w, kMsgRecordProgram, switch_flags, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessage(w, kMsgApplicationType, static_cast<BYTE>(type), 0);
    if (keys_to_play) SendMessage(w, kMsgKeysPending, 1, 0);

    HWND target = 0;
    WORD session = 0;
    bool cmd_file = false;
    if (activating) {
        // 10. The running program is activated.
        if (s.os2_mode && found_in_os2_list) {
            const Os2Program* known = os2_program_named(s, name);
            session = known != nullptr ? known->session : 0;
            WORD refused = 0;
            if (!keys_to_play) {
                SendMessage(w, kMsgLaunchInProgress, 1, 0);
                refused = platform_entry<platform::Os2SelectSession>(s.platform_entries.select_session)(session);
                if (refused == 224) refused = 0;
                if (refused != 0) {
                    refused = kMsgSystemError;
                    SendMessage(w, kMsgLaunchInProgress, 0, 0);
                }
            } else {
                WORD second = 0;
                platform_entry<platform::Os2ExecuteProgram>(s.platform_entries.execute_program)(
                    program.c_str(), expanded.command.c_str(), 0, expanded.keys.data(),
                    static_cast<WORD>(expanded.keys.size()), program_type, expanded.mode, expanded.speed, &session,
                    &second, 1);
            }
            if (refused != 0) {
                show_with_title(s, refused, w, kCaptionNone, title);
                return 0;
            }
            add_os2_program(s, session, 0, name, switch_flags);
        } else {
            if (type == kAppWindows && keys_to_play) target = running;
            SendMessage(w, kMsgLaunchInProgress, 1, MAKELPARAM(found_by_switch ? 1 : 0, 0));
            if (type == kAppWindows && GetMenu(running) == 0) {
                SendMessage(w, kMsgAdoptNextWindow, 0, 0);
            } else {
                SetActiveWindow(running);
                if (IsIconic(running)) SendMessage(running, WM_SYSCOMMAND, SC_RESTORE, 0);
            }
            if (s.os2_mode) add_os2_program(s, 0, 0, name, switch_flags);
        }
    } else if (!s.os2_mode) {
        // 11. A new program on Windows.
        line = trimmed(line);
        SendMessage(w, kMsgLaunchInProgress, 1, 0);
        const UINT started = WinExec(line.c_str(), static_cast<UINT>(show));
        if (SendMessage(w, kMsgIsLaunchInProgress, 0, 0) == 0) target = GetActiveWindow();
        if (started < 32) {
            report_start_error(s, w, line, start_error_text(started));
            SendMessage(w, kMsgLaunchInProgress, 0, 0);
            if (keys_to_play) SendMessage(w, kMsgKeysPending, 0, 0);
            return 0;
        }
    } else {
        // 11. A new program in OS/2 mode.
        std::vector<char> oem(line.begin(), line.end());
        oem.push_back('\0');
        AnsiUpper(oem.data());
        AnsiToOem(oem.data(), oem.data());
        const std::string whole = oem.data();
        std::string os2_program = whole.substr(0, whole.find(' '));
        std::string os2_arguments = whole.size() > os2_program.size() ? whole.substr(os2_program.size() + 1) : "";
        cmd_file = os2_program.size() > 4 && os2_program.compare(os2_program.size() - 4, 4, ".CMD") == 0;
        if (cmd_file) {
            os2_arguments = "/C " + whole;
            os2_program = "cmd.exe";
        } else if (os2_program.size() < 4 || os2_program[os2_program.size() - 4] != '.') {
            os2_program += ".exe";
        }
        SendMessage(w, kMsgLaunchInProgress, 1, 0);
        WORD second = 0;
        const WORD refused = platform_entry<platform::Os2ExecuteProgram>(s.platform_entries.execute_program)(
            os2_program.c_str(), os2_arguments.c_str(), show == SW_SHOWMINIMIZED ? 1 : 0, expanded.keys.data(),
            static_cast<WORD>(expanded.keys.size()), program_type, expanded.mode, expanded.speed, &session, &second,
            0);
        if (refused != 0) {
            report_start_error(s, w, line, refused);
            SendMessage(w, kMsgLaunchInProgress, 0, 0);
            if (keys_to_play) SendMessage(w, kMsgKeysPending, 0, 0);
            return 0;
        }
        add_os2_program(s, session, second, name, switch_flags);
    }

    // 12. The keys handed over.
    if (!keys_to_play) return 1;
    SendMessage(w, kMsgKeysPending, 0, 0);
    const WORD count = static_cast<WORD>(expanded.keys.size());
    INT filled = -1;
    if (!s.os2_mode && type == kAppWindows) {
        filled = calls.fill_event_buffer(target, count, expanded.keys.data(), expanded.speed, expanded.mode);
        if (filled == 0) SendMessage(w, kMsgPlaybackRequested, 0, 0);
    } else if (!s.os2_mode && type == kAppDos) {
        SendMessage(w, kMsgKeyPasserTimer, 1, 0);
        filled = platform::store_keys_with_passer(expanded.keys);
        if (filled == 0) filled = -1;
    } else if (s.os2_mode && type == kAppOs2Windows) {
        filled = platform_entry<platform::Os2FillEventBuffer>(s.platform_entries.fill_event_buffer)(
            session, count, expanded.keys.data(), expanded.speed, expanded.mode, cmd_file ? 1 : 0);
        if (filled == 0) SendMessage(w, kMsgPlaybackRequested, 0, 0);
    }
    if (filled != 0 && filled != -1) show_with_title(s, static_cast<WORD>(filled), w, kCaptionNone, title);
    return 1;
}

} // namespace ordano::desktop
