/*
 * Builds a scenario machine whose registry holds the system modules and DESKSPY, then writes an NE
 * stub file for each into drive_c/ORDANO, where scripts start them by path. The stubs are gathered
 * by the callback handed to the machine and written after it is made, since its folder is needed
 * first. DESKSPY takes WM_COMMAND messages at its window procedure and passes their topics to the
 * scenario's journal through its module state.
 */
#include "tests/scenarios/resview/resview_machine.h"

#include <memory>
#include <stdexcept>

#include "host/system_modules.h"
#include "winsys/kernel/modules/export_thunk.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/windows.h"

namespace ordano::scenarios::resview {

namespace {

// Both travel as the wparam of WM_COMMAND: 2001 arrives with the topic in lparam, 2002 goes out to
// ask for it again.
constexpr WPARAM kShowHelpTopic = 2001;
constexpr WPARAM kRepeatHelpTopic = 2002;

struct SpyState final : winsys::modules::ModuleState {
    explicit SpyState(ordano::testing::Journal& journal) : journal(&journal) {}
    ordano::testing::Journal* journal;
    bool asked_again = false;
};

// Each topic told; the first time, it asks the active window for its topic
// again, as the help window does when it opens.
LRESULT CALLBACK spy_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && wparam == kShowHelpTopic) {
        auto& s = winsys::modules::this_module_state<SpyState>();
        s.journal->push_back("help " + std::to_string(lparam));
        // The answer to 2002 is another 2001, so without this flag each answer would ask again and
        // the exchange would never end.
        if (!s.asked_again) {
            s.asked_again = true;
            PostMessage(GetActiveWindow(), WM_COMMAND, kRepeatHelpTopic, 0);
        }
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int spy_main(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASS wc{};
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(winsys::modules::export_thunk<"DESKSPY", &spy_procedure>());
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "KESTRAND DESKTOP";
    if (RegisterClass(&wc) == 0) return 1;
    HWND hwnd = CreateWindow("KESTRAND DESKTOP", "Desktop spy", WS_OVERLAPPEDWINDOW, 600, 400, 300, 200, 0, 0,
                             instance, nullptr);
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // After WM_DESTROY the window is already gone here; it still stands only if the loop ended by
    // another WM_QUIT.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    return 0;
}

} // namespace

ResviewMachine::ResviewMachine() {
    // Written into C:\ORDANO once the machine is made.
    std::vector<std::pair<std::string, winsys::modules::NeStubInfo>> stubs;
    ordano::testing::ScenarioOptions options;
    options.add_programs = [&stubs](winsys::modules::ModuleRegistry& registry, ordano::testing::Journal& journal) {
        ordano::host::add_system_modules(registry);
        winsys::modules::ModuleDefinition spy;
        spy.name = "DESKSPY";
        spy.file_name = "DESKSPY.EXE";
        spy.kind = winsys::modules::ModuleKind::program;
        spy.win_main = &spy_main;
        spy.make_state = [&journal] { return std::make_unique<SpyState>(journal); };
        if (!registry.add(std::move(spy))) throw std::runtime_error("DESKSPY refused");
        // Runs after DESKSPY is added, so the spy gets a stub file as well.
        for (const auto* module : registry.all()) stubs.emplace_back(module->file_name, module->stub_info());
    };
    scenario_ = std::make_unique<ordano::testing::ScenarioMachine>(options);
    for (const auto& [file, stub] : stubs) {
        const auto bytes = winsys::modules::make_ne_stub(stub);
        ordano::testing::write_host_file(scenario_->folder() / "drive_c" / "ORDANO" / file,
                                         std::string(bytes.begin(), bytes.end()));
    }
}

std::string ResviewMachine::box_text() {
    const auto box = driver().message();
    return box ? box->text : std::string{};
}

// The closing newline ends the start command, so callers can append further script lines directly.
std::string resview(const std::string& arguments) { return "start C:\\ORDANO\\RESVIEW.EXE " + arguments + "\n"; }

} // namespace ordano::scenarios::resview
