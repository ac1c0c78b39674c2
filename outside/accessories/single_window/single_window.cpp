#include "outside/accessories/single_window/single_window.h"

namespace ordano::outside::single_window {

HWND open_window(const WindowLook& look, HINSTANCE instance, HINSTANCE previous, int show,
                 const std::function<void(HWND)>& before_show) {
    if (previous != 0) {
        if (HWND first = FindWindow(look.class_name, nullptr); first != 0) {
            if (IsIconic(first)) ShowWindow(first, SW_RESTORE);
            SetActiveWindow(first);
        }
        return 0;
    }
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = look.procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(1));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = look.class_name;
    if (RegisterClass(&wc) == 0) return 0;
    const HMENU menu = LoadMenu(instance, look.menu_name);
    if (menu == 0) return 0;
    const HWND frame = CreateWindow(look.class_name, look.title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                    look.width, look.height, 0, menu, instance, nullptr);
    if (frame == 0) return 0;
    if (before_show) before_show(frame);
    ShowWindow(frame, show);
    UpdateWindow(frame);
    return frame;
}

void paint_text(HWND hwnd, const std::string& text) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT area;
    GetClientRect(hwnd, &area);
    InflateRect(&area, -8, -8);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(hwnd, &ps);
}

int run_until_closed(HWND frame) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (IsWindow(frame)) DestroyWindow(frame);
    return static_cast<int>(msg.wParam);
}

} // namespace ordano::outside::single_window
