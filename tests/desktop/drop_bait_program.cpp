#include "tests/desktop/drop_bait_program.h"

#include <memory>
#include <stdexcept>

#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::testing {

namespace {

constexpr WORD kCmdDropTarget = 1125;

struct BaitState final : winsys::modules::ModuleState {
    explicit BaitState(BaitLog& log) : log(&log) {}
    BaitLog* log;
};

LRESULT CALLBACK bait_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        ++winsys::modules::this_module_state<BaitState>().log->commands;
        return wparam == kCmdDropTarget ? kCmdDropTarget : 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int bait_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (previous == 0) {
        WNDCLASS wc{};
        wc.lpfnWndProc = bait_procedure;
        wc.hInstance = instance;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "Bait";
        if (RegisterClass(&wc) == 0) return 1;
    }
    HWND hwnd = CreateWindow("Bait", "Bait", WS_OVERLAPPEDWINDOW, 600, 420, 300, 200, 0, 0, instance, nullptr);
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

} // namespace

void add_bait_program(winsys::modules::ModuleRegistry& registry, BaitLog& log) {
    winsys::modules::ModuleDefinition program;
    program.name = "BAIT";
    program.file_name = "BAIT.EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = &bait_main;
    program.make_state = [&log] { return std::make_unique<BaitState>(log); };
    if (!registry.add(std::move(program))) throw std::runtime_error("BAIT refused");
}

} // namespace ordano::testing
