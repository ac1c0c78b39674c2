/*
 * Plays the other program in the accessory scenarios: by its command line it either hears WIN.INI
 * change notices or causes one. The listener keeps a window open and its procedure appends each
 * notice to the journal, reached through the module's state. The writer needs no window; it
 * changes the profile, broadcasts the notice and ends. A command line that is neither form ends
 * with 1.
 */
#include "tests/scenarios/accessories/ini_probe_program.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::scenarios {

namespace {

// Holds a borrowed pointer: the journal belongs to the caller and has to outlive the module.
struct IniProbeState final : winsys::modules::ModuleState {
    explicit IniProbeState(Journal& journal) : journal(&journal) {}
    Journal* journal;
};

LRESULT CALLBACK listen_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_WININICHANGE) {
        // The notice carries the section name as a pointer in lparam; null is legal and is
        // journaled as "NULL".
        const char* section = reinterpret_cast<const char*>(lparam);
        winsys::modules::this_module_state<IniProbeState>().journal->push_back(
            std::string("WM_WININICHANGE ") + (section != nullptr ? section : "NULL"));
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int listen(HINSTANCE instance, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = listen_procedure;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "IniProbe";
    if (RegisterClass(&wc) == 0) return 1;
    const HWND hwnd =
        CreateWindow("IniProbe", "Ini Probe", WS_OVERLAPPEDWINDOW, 600, 500, 200, 100, 0, 0, instance, nullptr);
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
}

int ini_probe_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    const std::string_view line = command_line != nullptr ? command_line : "";
    // The match is exact and case-sensitive, so "listen" followed by a blank ends with 1.
    if (line == "listen") return listen(instance, show);
    constexpr std::string_view kDevice = "device ";
    if (line.substr(0, kDevice.size()) == kDevice) {
        // "device laser,HPPCL,LPT2:" leaves "laser,HPPCL,LPT2:", the commas and case untouched.
        const std::string value(line.substr(kDevice.size()));
        if (!WriteProfileString("windows", "device", value.c_str())) return 1;
        static const char kSection[] = "windows";
        // The write comes first, so a window that rereads WIN.INI on the notice finds the new
        // value. SendMessage returns after the windows have handled it.
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kSection));
        return 0;
    }
    return 1;
}

} // namespace

void add_ini_probe_program(winsys::modules::ModuleRegistry& registry, Journal& journal) {
    winsys::modules::ModuleDefinition program;
    program.name = "INIPROBE";
    program.file_name = "INIPROBE.EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = &ini_probe_main;
    program.make_state = [&journal] { return std::make_unique<IniProbeState>(journal); };
    if (!registry.add(std::move(program))) throw std::runtime_error("INIPROBE refused");
}

} // namespace ordano::scenarios
