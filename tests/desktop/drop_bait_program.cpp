/*
 * Adds a small windowed program to a module registry for tests. When the registered module runs,
 * its main function makes one window and pumps messages until that window is destroyed. The window
 * procedure reaches the caller's log through the module state, so a test can read the count from
 * outside.
 */
#include "tests/desktop/drop_bait_program.h"

#include <memory>
#include <stdexcept>

#include "tests/desktop/test_window_program.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/module_definition.h"
#include "winsys/windows.h"

namespace ordano::testing {

namespace {

constexpr WORD kCmdDropTarget = 1125;

struct BaitState final : winsys::modules::ModuleState {
    explicit BaitState(BaitLog& log) : log(&log) {}
    // Not owned: it points at the log given to add_bait_program.
    BaitLog* log;
};

LRESULT CALLBACK bait_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        ++winsys::modules::this_module_state<BaitState>().log->commands;
        // The whole wparam is compared, so any other command is counted too but answers 0.
        return wparam == kCmdDropTarget ? kCmdDropTarget : 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
}

int bait_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const HWND hwnd =
        make_test_window(instance, "Bait", bait_procedure, "Bait", WS_OVERLAPPEDWINDOW, RECT{600, 420, 300, 200});
    if (hwnd == 0) return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return run_message_loop();
}

} // namespace

// The factory captures log by reference, so log must outlive every later make_state call and the
// states made from it.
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
