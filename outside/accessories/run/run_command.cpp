#include "outside/accessories/run/run_command.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/key_passer.h"
#include "outside/accessories/run/run_ids.h"
#include "shared/start_error_text.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::outside::run {

namespace {

constexpr std::size_t kMaxCommand = 200;
constexpr std::size_t kMaxCommandLine = 120;
constexpr WORD kCommandTooLong = 470;
constexpr WORD kCannotRunCaption = 634;
constexpr WORD kReportsMinimize = 1;

std::string trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    return std::string(first, text.end());
}

std::string first_word(const std::string& command) { return command.substr(0, command.find(' ')); }

// "NOTEPAD.EXE" of "c:\windows\notepad", as the item's title.
std::string file_name_of(const std::string& program) {
    std::string name = program.substr(program.find_last_of("\\:") == std::string::npos
                                          ? 0
                                          : program.find_last_of("\\:") + 1);
    if (name.find('.') == std::string::npos) name += ".EXE";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return name;
}

void show_start_error(const RunState& s, const std::string& command, WORD text_id) {
    std::string text = s.libraries.message(text_id);
    if (text_id == 0 || text.empty()) {
        std::array<char, 64> fallback{};
        LoadString(s.instance, kTextNotEnoughMemory, fallback.data(), static_cast<int>(fallback.size()));
        text = fallback.data();
    }
    MessageBeep(MB_ICONHAND);
    const std::string caption = s.libraries.message(kCannotRunCaption);
    MessageBox(s.dialog, ("\"" + first_word(command) + "\"\r\r" + text).c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
}

// The current drive ("C:") and directory ("\DOCS") the command works in.
std::pair<std::string, std::string> working_directory() {
    std::array<char, 80> cwd{};
    if (winsys::crt::getcwd(cwd.data(), static_cast<int>(cwd.size())) == nullptr) return {"C:", "\\"};
    const std::string path = cwd.data();
    if (path.size() < 2 || path[1] != ':') return {"C:", "\\"};
    return {path.substr(0, 2), path.size() > 2 ? path.substr(2) : "\\"};
}

void put_caret(const RunState& s, WORD position) {
    const HWND field = GetDlgItem(s.dialog, kCommandField);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(position, position));
}

void hand_over_keys(RunState& s, HWND target) {
    PendingStart& p = s.pending;
    if (p.keys.empty()) return;
    const INT filled = s.libraries.hooks.fill(target, static_cast<WORD>(p.keys.size()), p.keys.data(),
                                              p.delay_seconds, p.slow);
    if (filled == 0) s.libraries.hooks.set_filter(1, target);
    else if (filled != -1) show_message(s, static_cast<WORD>(filled));
}

// As the desktop starts a program in OS/2 mode: the session starts with its
// keys; a program of the Windows libraries gets them through the event
// buffer too, which is a no-op while the session's own playback runs.
void start_in_os2_session(RunState& s, const std::string& command, WORD program_type) {
    PendingStart& p = s.pending;
    const std::string program = first_word(command);
    const std::string arguments = command.size() > program.size() ? command.substr(program.size() + 1) : "";
    WORD session = 0, second = 0;
    const WORD started = s.libraries.os2.execute(program.c_str(), arguments.c_str(), 0, p.keys.data(),
                                                 static_cast<WORD>(p.keys.size()), program_type, p.slow,
                                                 p.delay_seconds, &session, &second, 0);
    if (started != 0) return show_start_error(s, command, started);
    s.tracked.push_back({p.item, 0, p.name, false, session});
    show_status(s, p.name, "running");
    if (p.keys.empty() || p.type != 'P') return;
    const INT filled = s.libraries.os2.fill(session, static_cast<WORD>(p.keys.size()), p.keys.data(), p.delay_seconds,
                                            p.slow, 0);
    if (filled == 0 && s.libraries.os2.playing() == 0) s.libraries.os2.set_filter(1);
    else if (filled != 0 && filled != -1) show_message(s, static_cast<WORD>(filled));
}

} // namespace

void show_status(const RunState& s, const std::string& name, const char* what) {
    SetDlgItemText(s.dialog, kStatusLine, (name + " " + what).c_str());
}

void show_message(const RunState& s, WORD id) {
    std::string text = s.libraries.message(id);
    if (text.empty()) text = "Error " + std::to_string(id);
    MessageBox(s.dialog, text.c_str(), "Run", MB_OK | MB_ICONEXCLAMATION);
}

void run_command(RunState& s) {
    std::array<char, kMaxCommand + 1> field{};
    GetDlgItemText(s.dialog, kCommandField, field.data(), static_cast<int>(field.size()));
    const std::string command = trimmed(field.data());
    if (command.empty()) return MessageBeep(0);

    char type = 'W';
    if (!s.libraries.is_program(command.c_str(), &type)) return show_message(s, s.libraries.config_error());
    WORD position = 0;
    if (!s.libraries.check(command.c_str(), &position, static_cast<WORD>(type))) {
        show_message(s, s.libraries.parse_error());
        return put_caret(s, position);
    }

    WORD program_type = 0;
    if (s.os2_mode) {
        if (const WORD failed = s.libraries.os2.app_type(first_word(command).c_str(), &type, &program_type))
            return show_message(s, failed);
    }
    const std::string name = file_name_of(first_word(command));
    std::array<char, platform::kParserCommandBytes> expanded{};
    std::copy(command.begin(), command.end(), expanded.begin());
    std::vector<BYTE> keys(platform::kParserKeyBytes);
    WORD unused = 0, key_bytes = 0, state = 0, speed = 0, mode = 0;
    const auto [drive, directory] = working_directory();
    if (!s.libraries.expand(s.dialog, 0, name.c_str(), drive.c_str(), directory.c_str(), 0, nullptr, expanded.data(),
                            &unused, platform::kParserCommandBytes, keys.data(), platform::kParserKeyBytes,
                            &key_bytes, static_cast<WORD>(0x900 | static_cast<BYTE>(type)), &state, &speed, &mode,
                            0))
        return show_message(s, s.libraries.parse_error());
    if (state == platform::kPromptCancelled) return;
    const std::string line = trimmed(expanded.data());
    if (line.size() > kMaxCommandLine) return show_message(s, kCommandTooLong);
    keys.resize(key_bytes);

    // A DOS program on Windows gets its keys from the key passer, or none.
    if (type == 'D' && !s.os2_mode && !keys.empty()) {
        if (const WORD refused = platform::store_keys_with_passer(keys)) {
            show_message(s, refused);
            keys.clear();
        }
    }

    s.pending = PendingStart{true, 0, s.next_item++, name, first_word(command), type, {}, std::min<WORD>(speed, 60),
                             mode};
    if (type != 'D' || s.os2_mode) s.pending.keys = keys;
    if (s.os2_mode) {
        start_in_os2_session(s, line, program_type);
        s.pending = PendingStart{};
        return;
    }
    const UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
    if (started < 32) {
        s.pending = PendingStart{};
        return show_start_error(s, line, start_error_text(started));
    }
    s.pending.instance = static_cast<HINSTANCE>(started);
    // The program's window may have taken the activation while it started.
    const HWND active = GetActiveWindow();
    if (s.pending.waiting && active != 0 && GetWindowTask(active) != GetCurrentTask()) adopt_window(s, active);
}

void adopt_window(RunState& s, HWND window) {
    PendingStart& p = s.pending;
    if (!p.waiting) return;
    for (HWND up = GetParent(window); up != 0 && GetWindowTask(up) != GetCurrentTask(); up = GetParent(window))
        window = up;
    // Another program's window taking the activation meanwhile is not this one's.
    if (p.instance != 0 && GetWindowWord(window, GWW_HINSTANCE) != p.instance) return;
    p.waiting = false;
    s.libraries.hooks.add(window, p.item, p.program.c_str(), kReportsMinimize, 0,
                          static_cast<WORD>(0x900 | static_cast<BYTE>(p.type)));
    s.tracked.push_back({p.item, window, p.name, false});
    show_status(s, p.name, "running");
    hand_over_keys(s, window);
    p = PendingStart{};
}

} // namespace ordano::outside::run
