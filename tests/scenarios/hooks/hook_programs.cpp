/*
 * Two small programs that exercise the hook library, and the machine options that register them
 * with KESTHOOK and NOTEPAD. TRACKER stands in for the desktop: typed letters make it call the
 * library's exports, and the messages the library sends back become journal lines. SPLASH opens a
 * main window in place of its first one, giving the library a replaced window to notice. TRACKER
 * loads the library while its window is created and lets it go when the window is destroyed, so
 * exports can be called between those two points.
 */
#include "tests/scenarios/hooks/hook_programs.h"

#include <array>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hooks/kesthook_exports.h"
#include "hooks/kesthook_module.h"
#include "outside/accessories/notepad/notepad_module.h"
#include "shared/hook_messages.h"
#include "tests/support/scratch_dir.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/windows.h"

namespace ordano::scenarios {

namespace {

using ordano::testing::Journal;

// One item to track, read from a word of the command line: its number and the flags handed to the
// library with it.
struct TrackedItem {
    WORD item;
    WORD flags;
};

// The journal is borrowed. The library handle is set in WM_CREATE, the class and the items by
// tracker_main before the window exists.
struct TrackerState final : winsys::modules::ModuleState {
    explicit TrackerState(Journal& j) : journal(&j) {}
    Journal* journal;
    HINSTANCE hooks = 0;
    std::string target_class;
    std::vector<TrackedItem> items;
};

TrackerState& tracker() { return winsys::modules::this_module_state<TrackerState>(); }

void note(const std::string& line) { tracker().journal->push_back("Tracker: " + line); }

template <typename F>
F hook(const char* name) {
    // Looks the export up by name, as a real program would. The library must be loaded, and the
    // name and F have to belong together, since the cast checks nothing; callers take F from the
    // declaration of the same name.
    return reinterpret_cast<F>(GetProcAddress(tracker().hooks, name));
}

std::string class_of(HWND hwnd) {
    std::array<char, 64> name{};
    // A handle may outlive its window, and the journal then says "(gone)".
    if (!IsWindow(hwnd)) return "(gone)";
    GetClassName(hwnd, name.data(), static_cast<int>(name.size()));
    return name.data();
}

void track() {
    TrackerState& s = tracker();
    const HWND window = FindWindow(s.target_class.c_str(), nullptr);
    if (window == 0) return note("finds no " + s.target_class);
    // The command line's class name serves as the file name too: Notepad is looked for by that
    // class and registered as C:\WINDOWS\Notepad.EXE.
    const std::string program = "C:\\WINDOWS\\" + s.target_class + ".EXE";
    for (const TrackedItem& t : s.items)
        hook<decltype(&hooks::UIADDAPPLICATIONHOOK)>("UIADDAPPLICATIONHOOK")(window, t.item, program.c_str(), t.flags,
                                                                             0, 0x900 | 'W');
    note("tracks " + s.target_class);
}

// "ab", a pause unit, "c" into the tracked window.
void play_keys() {
    TrackerState& s = tracker();
    const HWND window = FindWindow(s.target_class.c_str(), nullptr);
    // Twelve bytes in four groups of three, the third being the pause. The library gets the size
    // in bytes, and the buffer is filled before the filter is set.
    BYTE keys[] = {0x1E, 'a', 0, 0x30, 'b', 0, 0, 255, 0, 0x2E, 'c', 0};
    const INT filled = hook<decltype(&hooks::UIFILLEVENTBUFFER)>("UIFILLEVENTBUFFER")(window, sizeof keys, keys, 0, 0);
    hook<decltype(&hooks::UISETFILTER)>("UISETFILTER")(1, 0);
    note("plays keys: " + std::to_string(filled));
}

// What the desktop does with 1025: an end collects every item of the window,
// a minimize releases the one it names.
void tracked_window_gone(WPARAM ended, LPARAM lparam) {
    // The low word of lparam is the window and the high word the item.
    const HWND window = LOWORD(lparam);
    note(std::string(ended != 0 ? "ended " : "minimized ") + class_of(window) + " item " +
         std::to_string(HIWORD(lparam)));
    auto remove = hook<decltype(&hooks::UIREMOVEAPPLICATIONHOOK)>("UIREMOVEAPPLICATIONHOOK");
    std::string got;
    // Each call gives back one item, and 0 when none is left. With items 3 and 4 an end notes
    // "collected 3 4"; a minimize stops after the first and notes "released 3".
    for (WORD item; (item = remove(window, ended != 0 ? 1 : 0, 0)) != 0;) {
        got += " " + std::to_string(item);
        if (ended == 0) break;
    }
    note((ended != 0 ? "collected" : "released") + got);
}

LRESULT CALLBACK tracker_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    TrackerState& s = tracker();
    switch (message) {
    case WM_CREATE:
        // LoadLibrary reports errors as values below 32. Returning -1 makes CreateWindow fail, and
        // tracker_main then ends with 1.
        s.hooks = LoadLibrary("KESTHOOK.DLL");
        if (s.hooks < 32) return -1;
        hook<decltype(&hooks::UIINITHOOKS)>("UIINITHOOKS")(hwnd);
        return 0;
    case WM_CHAR:
        if (wparam == 't') track();
        if (wparam == 'k') play_keys();
        if (wparam == 'w')
            note("window of notepad.exe: " +
                 class_of(hook<decltype(&hooks::UIGETWINDOWFROMPROGRAM)>("UIGETWINDOWFROMPROGRAM")("notepad.exe")));
        return 0;
    case kMsgTrackedWindowGone:
        // Replying first lets the sender go on, so it is not held up while the calls into the
        // library below are made.
        ReplyMessage(0);
        tracked_window_gone(wparam, lparam);
        return 0;
    case kMsgEntryFollows:
        note("follows " + class_of(LOWORD(lparam)) + " item " + std::to_string(HIWORD(lparam)));
        return 0;
    case kMsgMainWindowReplaced:
        note("replaced by " + class_of(LOWORD(lparam)) + " item " + std::to_string(HIWORD(lparam)));
        return 0;
    case kMsgReleasedWindowGone:
        note("released window gone " + class_of(wparam));
        return 0;
    case kMsgPlaybackEnded: note("playback ended"); return 0;
    case WM_COMMAND: note("command " + std::to_string(wparam)); return 0;
    case WM_DESTROY:
        // The library's own clean-up is an export, so it has to be called while the library is
        // still loaded.
        hook<decltype(&hooks::UIEXITHOOKS)>("UIEXITHOOKS")();
        FreeLibrary(s.hooks);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int run_loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // Makes WM_CHAR out of key messages; without it neither program would see its letters.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

WNDPROC tracker_entry() {
    // The procedure reads its state through tracker(), which depends on the current module, so it
    // is registered through TRACKER's thunk and not as a bare pointer.
    return reinterpret_cast<WNDPROC>(winsys::modules::export_thunk<"TRACKER", &tracker_procedure>());
}

int tracker_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    TrackerState& s = tracker();
    std::istringstream words(command_line != nullptr ? command_line : "");
    words >> s.target_class;
    for (std::string word; words >> word;) {
        const std::size_t colon = word.find(':');
        // "Notepad 3:1 4" gives the class Notepad and the items {3, 1} and {4, 0}: without a colon
        // the whole word is the number and the flags are 0. std::stoi throws on a word that is no
        // number.
        s.items.push_back({static_cast<WORD>(std::stoi(word.substr(0, colon))),
                           static_cast<WORD>(colon == std::string::npos ? 0 : std::stoi(word.substr(colon + 1)))});
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = tracker_entry();
    wc.hInstance = instance;
    wc.lpszClassName = "Tracker";
    RegisterClass(&wc);
    const HWND window =
        CreateWindow("Tracker", "Tracker", WS_OVERLAPPEDWINDOW, 600, 400, 300, 200, 0, 0, instance, nullptr);
    if (window == 0) return 1;
    ShowWindow(window, show);
    return run_loop();
}

// --- SPLASH ---

LRESULT CALLBACK splash_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CHAR && wparam == 'm') {
        const HMENU menu = CreateMenu();
        AppendMenu(menu, MF_STRING, 100, "&Work");
        // The main window is made before the splash is destroyed. The check in WM_DESTROY then
        // finds it and the program goes on; a splash closed without it ends the program.
        const HWND main = CreateWindow("SplashMain", "Splash Main", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200, 0, menu,
                                       GetWindowWord(hwnd, GWW_HINSTANCE), nullptr);
        ShowWindow(main, SW_SHOWNORMAL);
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY && FindWindow("SplashMain", nullptr) == 0) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int splash_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = splash_procedure;
    wc.hInstance = instance;
    wc.lpszClassName = "Splash";
    RegisterClass(&wc);
    // The same structure is registered again under a second name, so both windows share one
    // procedure.
    wc.lpszClassName = "SplashMain";
    RegisterClass(&wc);
    const HWND splash = CreateWindow("Splash", "Splash", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, 0, 0,
                                     instance, nullptr);
    if (splash == 0) return 1;
    ShowWindow(splash, show);
    return run_loop();
}

} // namespace

ordano::testing::ScenarioOptions hook_programs() {
    return {.stubs_folder = ORDANO_STUBS,
            .stubs = {{"TRACKER", "Tracker"}, {"SPLASH", "Splash"}},
            .add_programs = [](winsys::modules::ModuleRegistry& registry, Journal& journal) {
                winsys::modules::ModuleDefinition t;
                t.name = "TRACKER";
                t.file_name = "TRACKER.EXE";
                t.kind = winsys::modules::ModuleKind::program;
                t.make_state = [&journal] { return std::make_unique<TrackerState>(journal); };
                t.win_main = &tracker_main;
                winsys::modules::ModuleDefinition s;
                s.name = "SPLASH";
                s.file_name = "SPLASH.EXE";
                s.kind = winsys::modules::ModuleKind::program;
                s.win_main = &splash_main;
                // Both definitions are complete by now, as add takes them over by move.
                for (auto* d : {&t, &s})
                    if (!registry.add(std::move(*d))) throw std::runtime_error("a hook test program was refused");
                if (!registry.add(ordano::hooks::kesthook_definition()) ||
                    !registry.add(ordano::outside::notepad::notepad_definition()))
                    throw std::runtime_error("KESTHOOK or NOTEPAD refused");
            }};
}

// Puts a stub file where TRACKER's LoadLibrary can find the name; the code itself comes from the
// definition registered above. It has to be there before TRACKER starts, since its WM_CREATE loads
// the library.
void place_hook_library(const ordano::testing::ScenarioMachine& machine) {
    const auto bytes =
        winsys::modules::make_ne_stub({"KESTHOOK", winsys::modules::ModuleKind::library, "Hook library"});
    ordano::testing::write_host_file(machine.folder() / "drive_c" / "WINDOWS" / "KESTHOOK.DLL",
                                     std::string(bytes.begin(), bytes.end()));
}

} // namespace ordano::scenarios
