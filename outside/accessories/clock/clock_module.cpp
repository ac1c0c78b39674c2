/*
 * Registers a window class, opens one window and runs its message loop until the window is
 * destroyed. A one-second timer compares the current second with the one stored in the window's
 * extra word and invalidates the window only when they differ. Painting then reads the time
 * afresh, draws it and stores its second for the next comparison. clock_definition ties the entry
 * point and resources to the module's name for the registry.
 */
#include "outside/accessories/clock/clock_module.h"

#include <cstddef>
#include <memory>

#include "outside/accessories/clock/clock_face.h"
#include "winsys/dos/crt/crt_dos.h"
#include "winsys/gdi/gdi_api.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/modules/module_resources.h"
#include "winsys/user/user_api.h"

namespace ordano::outside::clock {

extern const unsigned char clock_resources[];
extern const std::size_t clock_resources_size;

namespace {

constexpr char kClassName[] = "Clock";
constexpr UINT kTickTimer = 1;
constexpr int kShownWord = 0; // window word: the second last painted, 0xFFFF before the first

// Empty, because the last second shown is kept in the window itself.
struct ClockState final : winsys::modules::ModuleState {};

ClockTime now() {
    winsys::crt::dostime_t t{};
    winsys::crt::_dos_gettime(&t);
    return ClockTime{t.hour, t.minute, t.second};
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    if (IsIconic(hwnd)) {
        // The icon has no class icon to draw: the clock face is the icon.
        HBRUSH desk = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
        // The dial is round and leaves the corners untouched, so they get the desktop's colour
        // first.
        FillRect(dc, &area, desk);
        DeleteObject(desk);
    }
    // Read once, so that the hands, the digits and the stored second all agree.
    const ClockTime time = now();
    paint_clock(dc, area, time);
    SetWindowWord(hwnd, kShownWord, static_cast<WORD>(time.second));
    // Ends what BeginPaint began; without the pair the window would stay invalid and WM_PAINT
    // would keep coming.
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK clock_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        // No second equals 0xFFFF, so a tick that comes before the first painting still asks for
        // one.
        SetWindowWord(hwnd, kShownWord, 0xFFFF);
        // Returning -1 makes CreateWindow fail, and clock_main then exits with 1.
        if (SetTimer(hwnd, kTickTimer, 1000, nullptr) == 0) return -1;
        return 0;
    case WM_TIMER:
        // Repaint only when the second shown is no longer the time.
        if (GetWindowWord(hwnd, kShownWord) != static_cast<WORD>(now().second)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_QUERYDRAGICON:
        // With no class icon to show while the minimized window is dragged, icon 1 of the module's
        // resources is given instead.
        return static_cast<LRESULT>(LoadIcon(static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)),
                                             MAKEINTRESOURCE(1)));
    case WM_DESTROY:
        KillTimer(hwnd, kTickTimer);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int clock_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    // Only the first instance registers the class; later ones find it already there.
    if (previous == 0) {
        WNDCLASS wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = clock_procedure;
        // Room for the word at kShownWord; the window procedure reads and writes it from WM_CREATE
        // on.
        wc.cbWndExtra = sizeof(WORD);
        wc.hInstance = instance;
        // No class icon: minimized, the window paints itself, so the icon shows the time.
        wc.hIcon = 0;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        // A system colour stands in for a brush as its index plus one, since 0 would mean no
        // background.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        if (RegisterClass(&wc) == 0) return 1;
    }
    HWND hwnd = CreateWindow(kClassName, "Clock", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 180, 210, 0, 0,
                             instance, nullptr);
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returns 0 at WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

} // namespace

winsys::modules::ModuleDefinition clock_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "CLOCK";
    definition.file_name = "CLOCK.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Clock";
    definition.resources = {clock_resources, clock_resources_size};
    definition.make_state = [] { return std::make_unique<ClockState>(); };
    definition.win_main = &clock_main;
    return definition;
}

} // namespace ordano::outside::clock
