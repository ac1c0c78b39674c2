/*
 * Registers a program whose one window turns the messages it gets into lines of a test's journal.
 * The journal goes from add_probe_program into the module state, and probe_main copies the pointer
 * to a thread-local before it creates the window, so messages sent during creation are written
 * too. The message loop then feeds probe_procedure until WM_DESTROY posts the quit message that
 * ends it.
 */
#include "tests/scenarios/programs/probe_program.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "winsys/gdi/gdi_types.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios {

namespace {

struct ProbeState final : winsys::modules::ModuleState {
    explicit ProbeState(Journal& journal) : journal(&journal) {}
    Journal* journal;
};

// Set while the program runs; the window procedure runs in its task only.
thread_local Journal* t_journal = nullptr;

void note(const std::string& line) {
    if (t_journal != nullptr) t_journal->push_back(line);
}

// Each half is read as signed 16 bits, because a captured mouse can be left of or above the client
// area: a low word of 0xFFFB gives -5, not 65531.
std::string point_of(LPARAM lparam) {
    return std::to_string(static_cast<std::int16_t>(LOWORD(lparam))) + "," +
           std::to_string(static_cast<std::int16_t>(HIWORD(lparam)));
}

LRESULT CALLBACK probe_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: note("WM_CREATE"); break;
    case WM_DESTROY: note("WM_DESTROY"); PostQuitMessage(0); return 0;
    case WM_LBUTTONDOWN:
        note("WM_LBUTTONDOWN " + point_of(lparam));
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        note("WM_LBUTTONUP " + point_of(lparam));
        // A release can come without a press in this window, so the capture is let go only when
        // this window holds it.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK: note("WM_LBUTTONDBLCLK " + point_of(lparam)); return 0;
    case WM_RBUTTONDOWN: note("WM_RBUTTONDOWN " + point_of(lparam)); return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) note("WM_MOUSEMOVE " + point_of(lparam));
        return 0;
    case WM_CHAR: note(std::string("WM_CHAR ") + static_cast<char>(wparam)); return 0;
    case WM_KEYDOWN: note("WM_KEYDOWN " + std::to_string(wparam)); return 0;
    case WM_TIMER: note("WM_TIMER " + std::to_string(wparam)); return 0;
    // Cases that break are only observed and still reach DefWindowProc. For WM_QUERYOPEN this
    // matters, since returning 0 would refuse to open the icon.
    case WM_MOVE: note("WM_MOVE " + point_of(lparam)); break;
    case WM_SIZE: note("WM_SIZE " + std::to_string(wparam) + " " + point_of(lparam)); break;
    case WM_QUERYOPEN: note("WM_QUERYOPEN"); break;
    // The system uses the low four bits of wparam itself, so they are masked off: 0xF012 is
    // written as 61456, which is 0xF010.
    case WM_SYSCOMMAND: note("WM_SYSCOMMAND " + std::to_string(wparam & 0xFFF0)); break;
    case WM_VSCROLL:
        note("WM_VSCROLL " + std::to_string(wparam) + " " + std::to_string(LOWORD(lparam)));
        // The thumb springs back after a drag unless the program sets the new position itself.
        if (wparam == SB_THUMBPOSITION) SetScrollPos(hwnd, SB_VERT, LOWORD(lparam), TRUE);
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int probe_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    t_journal = winsys::modules::this_module_state<ProbeState>().journal;
    // A later instance uses the class that the first one registered.
    if (previous == 0) {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = probe_procedure;
        wc.hInstance = instance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Probe";
        if (RegisterClass(&wc) == 0) return 1;
    }
    HWND hwnd = CreateWindow("Probe", "Probe", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, 0, 0, instance, nullptr);
    if (hwnd == 0) return 1;
    SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
    if (std::strstr(command_line, "timer") != nullptr) SetTimer(hwnd, 7, 250, nullptr);
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    t_journal = nullptr;
    return 0;
}

} // namespace

void add_probe_program(winsys::modules::ModuleRegistry& registry, Journal& journal) {
    winsys::modules::ModuleDefinition program;
    program.name = "PROBE";
    program.file_name = "PROBE.EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = &probe_main;
    // The lambda keeps a reference, so the journal must outlive the registry's use of it.
    program.make_state = [&journal] { return std::make_unique<ProbeState>(journal); };
    if (!registry.add(std::move(program))) throw std::runtime_error("PROBE refused");
}

} // namespace ordano::scenarios
