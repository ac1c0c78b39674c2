// MENUAPP.EXE: a window with a menu bar, its accelerators translated in the
// message loop as programs do.
#include <string>

#include "tests/scenarios/ui/programs/program_journal.h"
#include "winsys/gdi/gdi_types.h"
#include "winsys/kernel/modules/module_api.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios::ui {

// Declared outside the unnamed namespace, since names in there would be local to this file and
// could not refer to arrays defined elsewhere.
extern const unsigned char menu_app_resources[];
extern const std::size_t menu_app_resources_size;

namespace {

LRESULT CALLBACK menu_app_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    // Menu choices and accelerators both arrive here with the item's id in wparam, so they leave
    // the same journal line. The line is written before the window is destroyed, so the exit
    // command is recorded too.
    case WM_COMMAND:
        note("command " + std::to_string(wparam));
        if (wparam == kExit) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int menu_app_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (previous == 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = menu_app_procedure;
        wc.hInstance = instance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "MenuApp";
        if (RegisterClass(&wc) == 0) return 1;
    }
    // The window owns the loaded menu from here on, and it is destroyed along with the window.
    HWND hwnd = CreateWindow("MenuApp", "Menu App", WS_OVERLAPPEDWINDOW, 60, 40, 360, 240, 0,
                             LoadMenu(instance, "AppMenu"), instance, nullptr);
    if (hwnd == 0) return 1;
    const HACCEL keys = LoadAccelerators(instance, "AppKeys");
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A key that matched has already been sent to the window as a command. Skipping the rest
        // keeps it from arriving a second time as an ordinary key or character.
        if (TranslateAccelerator(hwnd, keys, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

} // namespace

winsys::modules::ModuleDefinition menu_app_program(Journal& journal) {
    auto program = ui_program("MENUAPP", &menu_app_main, journal);
    // LoadMenu and LoadAccelerators find "AppMenu" and "AppKeys" through the module's resources,
    // so these must be set before the definition is handed out.
    program.resources = {menu_app_resources, menu_app_resources_size};
    return program;
}

} // namespace ordano::scenarios::ui
