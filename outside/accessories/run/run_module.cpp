#include "outside/accessories/run/run_module.h"

#include <array>
#include <cstddef>
#include <memory>

#include "outside/accessories/run/run_dialog.h"
#include "outside/accessories/run/run_ids.h"
#include "outside/accessories/run/run_state.h"
#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::outside::run {

extern const unsigned char run_resources[];
extern const std::size_t run_resources_size;

RunState& run_state() { return winsys::modules::this_module_state<RunState>(); }

namespace {

void refuse(HINSTANCE instance, int text_id, const std::string& fallback = {}) {
    std::array<char, 256> text{};
    LoadString(instance, static_cast<UINT>(text_id), text.data(), static_cast<int>(text.size()));
    MessageBox(0, fallback.empty() ? text.data() : fallback.c_str(), "Run", MB_OK | MB_ICONHAND);
}

int run_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    if (GetModuleHandle("ORDANO") != 0) {
        refuse(instance, kTextBesideDesktop);
        return 0;
    }
    if (previous != 0) {
        if (const HWND first = FindWindow(nullptr, "Run")) SetActiveWindow(first);
        return 0;
    }
    RunState& s = run_state();
    s.instance = instance;
    s.os2_mode = (GetWinFlags() & WF_OS2) != 0;
    if (const WORD failed = s.libraries.load(s.os2_mode)) {
        refuse(instance, kTextLibrariesMissing, s.libraries.message(failed));
        return 0;
    }
    // Entered through RUN's own instance, whichever module's code runs when
    // it is called (a prompt box of the parser dispatches RUN's messages).
    const auto procedure = reinterpret_cast<DLGPROC>(winsys::modules::export_thunk<"RUN", &run_dialog_procedure>());
    const HWND dialog = CreateDialog(instance, kRunBoxName, 0, procedure);
    if (dialog == 0) return 1;
    ShowWindow(dialog, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace

winsys::modules::ModuleDefinition run_definition() {
    winsys::modules::ModuleDefinition d;
    d.name = "RUN";
    d.file_name = "RUN.EXE";
    d.kind = winsys::modules::ModuleKind::program;
    d.description = "Run";
    d.resources = {run_resources, run_resources_size};
    d.make_state = [] { return std::make_unique<RunState>(); };
    d.win_main = &run_main;
    return d;
}

} // namespace ordano::outside::run
