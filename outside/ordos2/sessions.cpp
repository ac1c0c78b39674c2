// Sessions: programs started as tasks of the platform (a DOS program would
// be a DOS box), followed until they end; their type read from the file.
#include <array>
#include <cstring>
#include <cctype>
#include <string>
#include <vector>

#include "hooks/event_buffer.h"
#include "outside/ordos2/ordos2_exports.h"
#include "outside/ordos2/program_type.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/dos/crt/crt_handle.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::outside::ordos2 {

namespace crt = winsys::crt;

namespace {

constexpr WORD kOutOfMemory = 307;
constexpr WORD kSystemError = 327;
constexpr WORD kNotImplemented = 482;
constexpr WORD kAlreadyInFront = 224;
constexpr WORD kNoSuchSession = 1;

template <typename T>
void put(T* out, T value) {
    if (out != nullptr) *out = value;
}

// A WinExec failure as the message the desktop shows for it.
WORD start_failure(UINT code) {
    switch (code) {
    case 0:
    case 8: return kOutOfMemory;
    case 2: return kFileMissing;
    case 3: return kPathMissing;
    case 5:
    case 18: return kNotImplemented;
    case 6: return 483;
    default: return code >= 10 && code <= 17 ? static_cast<WORD>(474 + code) : kSystemError;
    }
}

bool belongs(const Session& s, HWND window) {
    if (s.task != 0) return GetWindowTask(window) == s.task;
    return GetWindowWord(window, GWW_HINSTANCE) == s.instance;
}

struct WindowSearch {
    const Session* session;
    HWND visible = 0;
    HWND any = 0;
};

BOOL CALLBACK search_window(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    if (!belongs(*search.session, window)) return TRUE;
    if (search.any == 0) search.any = window;
    if (IsWindowVisible(window) && GetParent(window) == 0) {
        search.visible = window;
        return FALSE;
    }
    return TRUE;
}

bool session_runs(const Session& s) {
    if (GetModuleUsage(s.instance) <= 0) return false;
    return s.task == 0 || IsTask(s.task);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_file(const std::string& path) {
    unsigned attributes = 0;
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0 && (attributes & crt::a_subdir) == 0;
}

bool is_directory(const std::string& path) {
    if (path.size() == 3 && path[1] == ':') return true;
    unsigned attributes = 0;
    return crt::_dos_getfileattr(path.c_str(), &attributes) == 0 && (attributes & crt::a_subdir) != 0;
}

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    const char last = directory.back();
    return last == '\\' || last == ':' ? directory + name : directory + "\\" + name;
}

// The directories a bare program name is looked for in, as WinExec does.
std::vector<std::string> search_directories() {
    std::vector<std::string> directories;
    std::array<char, 260> buffer{};
    if (crt::getcwd(buffer.data(), static_cast<int>(buffer.size())) != nullptr) directories.emplace_back(buffer.data());
    if (GetWindowsDirectory(buffer.data(), static_cast<UINT>(buffer.size())) > 0) directories.emplace_back(buffer.data());
    if (GetSystemDirectory(buffer.data(), static_cast<UINT>(buffer.size())) > 0) directories.emplace_back(buffer.data());
    for (const char* entry = GetDOSEnvironment(); entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1) {
        const std::string line = entry;
        if (upper(line.substr(0, 5)) != "PATH=") continue;
        std::size_t start = 5;
        while (start <= line.size()) {
            const std::size_t end = line.find(';', start);
            const std::string dir = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!dir.empty()) directories.push_back(dir);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        break;
    }
    return directories;
}

bool has_extension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("\\:");
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

// The program's file, found as WinExec finds it: 480 when there is none,
// 402 when a directory it names is missing.
winsys::Result<std::string, WORD> find_program(const std::string& program) {
    const bool placed = program.find_first_of("\\:") != std::string::npos;
    const std::vector<std::string> directories = placed ? std::vector<std::string>{""} : search_directories();
    const std::vector<std::string> extensions =
        has_extension(program) ? std::vector<std::string>{""} : std::vector<std::string>{".EXE", ".COM", ".BAT", ".PIF"};
    for (const std::string& directory : directories)
        for (const std::string& extension : extensions) {
            const std::string candidate = join(directory, program + extension);
            if (is_file(candidate)) return upper(candidate);
        }
    if (placed) {
        const std::size_t slash = program.find_last_of("\\:");
        const std::string directory = program.substr(0, slash + (program[slash] == ':' ? 1 : 0));
        if (!directory.empty() && directory.back() != ':' && !is_directory(directory)) return winsys::fail(kPathMissing);
    }
    return winsys::fail(kFileMissing);
}

winsys::Result<ProgramType, WORD> type_of_file(const std::string& path) {
    crt::Handle file(crt::open(path.c_str(), crt::o_rdonly | crt::o_binary));
    if (!file.valid()) return winsys::fail(kFileMissing);
    std::array<std::uint8_t, kHeaderBytes> head{};
    const int got = crt::read(file.get(), head.data(), static_cast<unsigned>(head.size()));
    return program_type_of(path, std::span<const std::uint8_t>(head.data(), got > 0 ? static_cast<std::size_t>(got) : 0));
}

// The type of the program a command names; a .CMD file is run by CMD.EXE.
winsys::Result<ProgramType, WORD> type_of_program(const std::string& program) {
    auto path = find_program(program);
    if (!path) return winsys::fail(path.error());
    if (path->size() > 4 && path->substr(path->size() - 4) == ".CMD") {
        auto shell = find_program("CMD.EXE");
        if (!shell) return winsys::fail(shell.error());
        return type_of_file(*shell);
    }
    return type_of_file(*path);
}

// Ends are heard as they happen, through the starting task's end notice.
void hear_task_ends(Ordos2State& s) {
    if (s.notice_owner) return;
    if (NotifyRegister(0, s.end_notice, NF_NORMAL)) s.notice_owner = GetCurrentTask();
}

// A program of the Windows libraries runs as a task; a DOS program in a DOS
// box, whose window runs on a task of its own. Either is started by WinExec.
WORD start_session(Ordos2State& s, SessionKind kind, const std::string& program, const std::string& parameters,
                   UINT show, WORD& number, HINSTANCE& instance) {
    hear_task_ends(s);
    const std::string line = parameters.empty() ? program : program + " " + parameters;
    const UINT started = WinExec(line.c_str(), show);
    if (started < 32) return start_failure(started);
    instance = static_cast<HINSTANCE>(started);
    number = *s.sessions.open(Session{0, kind, instance, 0, program});
    session_window(*s.sessions.find(number)); // learns the session's task from its window
    return 0;
}

// Keys into a session, played at once unless another playback runs.
void play_into(Ordos2State& s, Session& session, const BYTE* keys, WORD key_bytes, WORD delay_seconds, WORD slow) {
    if (keys == nullptr || key_bytes == 0 || s.playback.hook != 0) return;
    if (fill_playback(s, session.number, session_window(session), keys, key_bytes, delay_seconds, slow) == 0)
        start_playback(s);
}

// The keys checked before anything starts: a start is refused whole.
INT check_keys(const BYTE* keys, WORD key_bytes) {
    if (keys == nullptr || key_bytes == 0) return 0;
    auto built = hooks::build_events(std::span<const BYTE>(keys, key_bytes));
    return built || built.error() == hooks::kNoKeyEvents ? 0 : built.error();
}

} // namespace

void look_for_ended_sessions(Ordos2State& s) { s.sessions.look(&session_runs); }

BOOL CALLBACK task_end_notice(WORD id, DWORD) {
    if (id != NFY_EXITTASK) return FALSE;
    Ordos2State& s = ordos2_state();
    const HTASK ended = GetCurrentTask();
    s.sessions.task_ended(ended);
    if (s.notice_owner == ended) s.notice_owner.reset(); // the platform drops the ended task's notice
    return FALSE;
}

HWND session_window(Session& session) {
    HWND window = GetActiveWindow();
    if (window != 0 && belongs(session, window)) {
        for (HWND up = GetParent(window); up != 0 && belongs(session, up); up = GetParent(window)) window = up;
    } else {
        WindowSearch search{&session};
        EnumWindows(&search_window, reinterpret_cast<LPARAM>(&search));
        window = search.visible != 0 ? search.visible : search.any;
    }
    if (window != 0 && session.task == 0) session.task = GetWindowTask(window);
    return window;
}

WORD WINAPI OS2GETBOOTDRIVE() {
    std::array<char, 260> windows{};
    if (GetWindowsDirectory(windows.data(), static_cast<UINT>(windows.size())) > 1 && windows[1] == ':')
        return static_cast<WORD>(std::tolower(static_cast<unsigned char>(windows[0])));
    return 'c';
}

WORD WINAPI OS2EXECUTEPROGRAM(LPCSTR program, LPCSTR parameters, WORD minimized, LPBYTE keys, WORD key_bytes,
                              WORD program_type, WORD slow, WORD delay_seconds, LPWORD session, LPWORD second,
                              WORD into_session) {
    Ordos2State& s = ordos2_state();
    look_for_ended_sessions(s);
    if (into_session != 0) {
        // Keys into a running session, which comes to the front.
        Session* running = session != nullptr ? s.sessions.find(*session) : nullptr;
        if (running == nullptr) return kSystemError;
        if (const INT bad = check_keys(keys, key_bytes)) return static_cast<WORD>(bad);
        const WORD selected = OS2SELECTSESSION(running->number);
        if (selected != 0 && selected != kAlreadyInFront) return selected;
        play_into(s, *running, keys, key_bytes, delay_seconds, slow);
        return 0;
    }
    put<WORD>(session, 0);
    put<WORD>(second, 0);
    if (program == nullptr || *program == '\0') return kFileMissing;
    WORD kind = program_type & kProgramTypeKindMask;
    if (kind == 0) {
        auto found = type_of_program(program);
        if (!found) return found.error();
        kind = found->program_type;
    }
    if (kind != kProgramTypeTask && kind != kProgramTypeDosBox) return kInvalidExe;
    if (!s.sessions.can_open()) return kOutOfMemory;
    if (const INT bad = check_keys(keys, key_bytes)) return static_cast<WORD>(bad);
    const UINT show = minimized != 0                               ? SW_SHOWMINIMIZED
                      : (program_type & kProgramTypeFullScreen) != 0 ? SW_SHOWMAXIMIZED
                                                                     : SW_SHOWNORMAL;
    WORD number = 0;
    HINSTANCE instance = 0;
    const SessionKind session_kind = kind == kProgramTypeDosBox ? SessionKind::dos_box : SessionKind::task;
    if (const WORD failed =
            start_session(s, session_kind, program, parameters != nullptr ? parameters : "", show, number, instance))
        return failed;
    put<WORD>(session, number);
    put<WORD>(second, instance);
    // The keys play into the new session; the first waits the initial delay.
    play_into(s, *s.sessions.find(number), keys, key_bytes, delay_seconds, slow);
    return 0;
}

WORD WINAPI OS2ISQUEUEEMPTY(LPWORD session) {
    Ordos2State& s = ordos2_state();
    look_for_ended_sessions(s);
    const auto ended = s.sessions.take_ended();
    put<WORD>(session, ended.value_or(0));
    return ended ? 0 : 1;
}

WORD WINAPI OS2SELECTSESSION(WORD number) {
    Ordos2State& s = ordos2_state();
    look_for_ended_sessions(s);
    Session* session = s.sessions.find(number);
    if (session == nullptr) return kSystemError;
    const HWND window = session_window(*session);
    if (window == 0) return kSystemError;
    if (window == GetActiveWindow() && !IsIconic(window)) return kAlreadyInFront;
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    SetActiveWindow(window);
    return 0;
}

WORD WINAPI OS2SETSESSION(WORD number) {
    Ordos2State& s = ordos2_state();
    look_for_ended_sessions(s);
    return s.sessions.find(number) != nullptr ? 0 : kNoSuchSession;
}

WORD WINAPI OS2GETAPPTYPE(LPCSTR program, LPSTR application_type, LPWORD program_type) {
    put<WORD>(program_type, 0);
    if (program == nullptr || *program == '\0') return kFileMissing;
    auto found = type_of_program(program);
    if (!found) return found.error();
    const bool full_screen = application_type != nullptr && *application_type == 'O';
    if (application_type != nullptr && !full_screen) *application_type = found->application_type;
    put<WORD>(program_type, static_cast<WORD>(found->program_type | (full_screen ? kProgramTypeFullScreen : 0)));
    return 0;
}

} // namespace ordano::outside::ordos2
