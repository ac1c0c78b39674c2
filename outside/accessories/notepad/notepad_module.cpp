/*
 * Describes Notepad to the module system and holds its main routine. notepad_definition hands over
 * the resources, a maker for the state and notepad_main, which registers the window class, creates
 * the frame, opens the file named on the command line and runs the message loop until WM_QUIT.
 */
#include "outside/accessories/notepad/notepad_module.h"

#include <cstddef>
#include <memory>

#include "outside/accessories/notepad/notepad_ids.h"
#include "outside/accessories/notepad/notepad_state.h"
#include "outside/accessories/notepad/notepad_window.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/windows.h"

namespace ordano::outside::notepad {

extern const unsigned char notepad_resources[];
extern const std::size_t notepad_resources_size;

namespace {

int notepad_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    NotepadState& s = winsys::modules::this_module_state<NotepadState>();
    // Set before CreateWindow, because WM_CREATE uses it to create the edit.
    s.instance = instance;
    // Instances of a 16-bit program share its window classes, so only the first one registers.
    if (previous == 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = notepad_procedure;
        wc.hInstance = instance;
        wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kIconId));
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        // The 1 is added because a system colour number is told apart from a null brush that way.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        if (RegisterClass(&wc) == 0) return 1;
    }
    const HACCEL keys = LoadAccelerators(instance, kAcceleratorsName);
    const HMENU menu = LoadMenu(instance, kMenuName);
    if (menu == 0 || keys == 0) return 1;
    const HWND frame = CreateWindow(kClassName, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 520, 360, 0,
                                    menu, instance, nullptr);
    if (frame == 0) return 1;
    ShowWindow(frame, show);
    UpdateWindow(frame);
    // By now WM_CREATE has made the edit the text goes into, and the frame is visible behind any
    // question or error.
    open_from_command_line(s, command_line != nullptr ? command_line : "");
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        // A key that became a menu command must not also reach the edit as typing.
        if (TranslateAccelerator(frame, keys, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage.
    return static_cast<int>(msg.wParam);
}

} // namespace

winsys::modules::ModuleDefinition notepad_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "NOTEPAD";
    definition.file_name = "NOTEPAD.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Notepad";
    definition.resources = {notepad_resources, notepad_resources_size};
    definition.make_state = [] { return std::make_unique<NotepadState>(); };
    definition.win_main = &notepad_main;
    return definition;
}

} // namespace ordano::outside::notepad
