// RESVIEW's window: a menu on its bar, an accelerator table translating
// its keys, or an icon or cursor drawn at its own size and at four times it.
#include <string>

#include "outside/accessories/resview/resview_views.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::outside::resview {

namespace {

constexpr int kMargin = 8;
constexpr int kZoom = 4;

std::string caption_for(const ViewRequest& request) {
    if (request.kind == ViewKind::icon) return "Icon " + request.key.text;
    if (request.kind == ViewKind::cursor) return "Cursor " + request.key.text;
    return kTitle;
}

std::string description(const ViewRequest& request) {
    if (request.kind == ViewKind::menu) return "Menu " + request.key.text + " of " + request.module + ".";
    return "Accelerator table " + request.key.text + " of " + request.module + ": press its keys.";
}

// The picture at its own size on a grey ground (so white and transparent
// differ), then each of its pixels as a block of four by four beside it.
void paint_picture(HDC dc, HICON picture) {
    const int side = GetSystemMetrics(SM_CXICON);
    RECT ground{kMargin, kMargin, static_cast<INT>(kMargin + side), static_cast<INT>(kMargin + side)};
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &ground, grey);
    DeleteObject(grey);
    DrawIcon(dc, kMargin, kMargin, picture);
    const int left = 2 * kMargin + side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            HBRUSH brush = CreateSolidBrush(GetPixel(dc, kMargin + x, kMargin + y));
            RECT block{static_cast<INT>(left + x * kZoom), static_cast<INT>(kMargin + y * kZoom),
                       static_cast<INT>(left + (x + 1) * kZoom), static_cast<INT>(kMargin + (y + 1) * kZoom)};
            FillRect(dc, &block, brush);
            DeleteObject(brush);
        }
}

void paint(HWND hwnd) {
    const ResviewState& s = state();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (s.picture != 0) {
        paint_picture(dc, s.picture);
    } else if (s.request.kind == ViewKind::menu || s.request.kind == ViewKind::accelerators) {
        const std::string text = description(s.request);
        RECT client;
        GetClientRect(hwnd, &client);
        client.left += kMargin;
        client.top += kMargin;
        DrawText(dc, text.c_str(), -1, &client, DT_LEFT | DT_WORDBREAK);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK view_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        // A menu command or an accelerator's: the id it carries.
        if (HIWORD(lparam) == 0 || HIWORD(lparam) == 1) tell(hwnd, "Command " + std::to_string(wparam) + ".");
        return 0;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

} // namespace

BOOL register_view_class(HINSTANCE instance) {
    // The class outlives the copy that registered it: a later copy takes it.
    WNDCLASS wc{};
    if (GetClassInfo(instance, kClassName, &wc)) return TRUE;
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    // Entered through its module: messages reach it also while a library's
    // modal dialog (KESTLANG's change icon) runs over the window.
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(winsys::modules::export_thunk<"RESVIEW", &view_procedure>());
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
}

int show_in_window(ResviewState& s, int show_command) {
    const LPCSTR key = s.request.key.as_resource();
    HMENU menu = 0;
    switch (s.request.kind) {
    case ViewKind::menu: menu = LoadMenu(s.module, key); break;
    case ViewKind::accelerators: s.accelerators = LoadAccelerators(s.module, key); break;
    case ViewKind::icon: s.picture = LoadIcon(s.module, key); break;
    case ViewKind::cursor: s.picture = static_cast<HICON>(LoadCursor(s.module, key)); break;
    default: break;
    }
    if (menu == 0 && s.accelerators == 0 && s.picture == 0) {
        tell(0, "No " + std::string(kind_word(s.request.kind)) + " " + s.request.key.text + ".");
        return 1;
    }
    const int side = GetSystemMetrics(SM_CXICON);
    const bool picture = s.picture != 0;
    const int width = picture ? 3 * kMargin + side + kZoom * side + 2 * GetSystemMetrics(SM_CXFRAME) : 420;
    const int height = picture ? 2 * kMargin + kZoom * side + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME)
                               : 200;
    HWND hwnd = CreateWindow(kClassName, caption_for(s.request).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                             CW_USEDEFAULT, width, height, 0, menu, s.instance, nullptr);
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show_command);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (s.accelerators != 0 && TranslateAccelerator(hwnd, s.accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The session may end with the window still open: it goes before the code does.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return static_cast<int>(msg.wParam);
}

} // namespace ordano::outside::resview
