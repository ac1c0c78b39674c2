/*
 * Registers a window class, makes its window and pumps messages, so that a small program need
 * bring little more than its window procedure.
 */
#include "tests/desktop/test_window_program.h"

namespace ordano::testing {

HWND make_test_window(HINSTANCE instance, const char* class_name, WNDPROC procedure, const std::string& title,
                      DWORD style, RECT place, HMENU menu) {
    WNDCLASS wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // A system colour stands here as its index plus one.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
    return CreateWindow(class_name, title.c_str(), style, place.left, place.top, place.right, place.bottom, 0, menu,
                        instance, nullptr);
}

int run_message_loop() {
    MSG msg;
    // Something must post WM_QUIT, or the loop waits on.
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

} // namespace ordano::testing
