#include "viewhost/viewhost_module.h"

#include "viewhost/viewhost_command_line.h"
#include "viewhost/viewhost_state.h"
#include "winsys/kernel/modules/export_thunk.h"

#include <memory>
#include <string>

namespace ordano::viewhost {

namespace {

constexpr char kClassName[] = "OrdViewClass";
constexpr char kCreateClassName[] =
    "OrdviewClass"; // the same class: names are compared without case
constexpr char kTitle[] = "Ordano";
constexpr UINT kTimerId = 1;
constexpr UINT kTimerPeriod = 1000;

ViewhostState& state() {
    return winsys::modules::this_module_state<ViewhostState>();
}

LRESULT CALLBACK viewhost_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER:
        if (state().view_active(hwnd) == 0) {
            KillTimer(hwnd, kTimerId);
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        state().view_exit(hwnd, 1);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

// VIEW is linked by name; without it (or one of its three functions) nothing can be shown.
bool link_view(ViewhostState& s) {
    const HINSTANCE view = LoadLibrary("VIEW.DLL");
    if (view < 32) return false;
    s.view = view;
    s.view_file = reinterpret_cast<ViewFile>(GetProcAddress(view, "TVLVIEWFILE"));
    s.view_active = reinterpret_cast<ViewActive>(GetProcAddress(view, "TVLVIEWACTIVE"));
    s.view_exit = reinterpret_cast<ViewExit>(GetProcAddress(view, "TVLVIEWEXIT"));
    return s.view_file != nullptr && s.view_active != nullptr && s.view_exit != nullptr;
}

int run_message_loop() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int viewhost_main(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int) {
    ViewhostState& s = state();
    if (!link_view(s)) {
        if (s.view >= 32) FreeLibrary(s.view);
        return 0;
    }
    HWND main = 0;
    // A loop ended by the session leaves the windows: the viewer goes before its code does.
    const auto finish = [&s, &main](int code) {
        if (main != 0 && IsWindow(main)) DestroyWindow(main);
        FreeLibrary(s.view);
        return code;
    };
    if (previous == 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = viewhost_procedure;
        wc.hInstance = instance;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kClassName;
        if (RegisterClass(&wc) == 0) return finish(0);
    }
    main = CreateWindow(kCreateClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, CreateMenu(), instance, nullptr);
    if (main == 0) return finish(0);
    ShowWindow(main, SW_HIDE);
    UpdateWindow(main);
    RECT client{};
    GetClientRect(main, &client);

    const ViewRequest request = parse_command_line(command_line != nullptr ? command_line : "");
    if (request.path.empty()) {
        SetActiveWindow(main);
        MessageBeep(0);
        PostMessage(main, WM_CLOSE, 0, 0);
        return finish(run_message_loop());
    }
    // The path buffer: the command line's length plus one, zero-filled, gone before the loop.
    const std::size_t length = std::string(command_line).size() + 1;
    auto path = std::make_unique<char[]>(length);
    request.path.copy(path.get(), length - 1);
    s.text[0] = '\0';
    WORD viewer = 0;
    const WORD opened =
        s.view_file(main, path.get(), s.text, 1, &client, request.title.c_str(), 0, 0, &viewer);
    if (opened != 0 && SetTimer(main, kTimerId, kTimerPeriod, nullptr) == 0) {
        // Without a timer VIEWHOST would never learn that the viewer closed.
        s.view_exit(main, 1);
        MessageBeep(0);
        PostMessage(main, WM_CLOSE, 0, 0);
    } else if (opened == 0) {
        PostMessage(main, WM_CLOSE, 0, 0);
    }
    path.reset();
    return finish(run_message_loop());
}

} // namespace

winsys::modules::ModuleDefinition viewhost_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "VIEWHOST";
    definition.file_name = "VIEWHOST.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "View service";
    definition.make_state = [] { return std::make_unique<ViewhostState>(); };
    definition.win_main = &viewhost_main;
    definition.links = {"VIEW.DLL"};
    return definition;
}

} // namespace ordano::viewhost
