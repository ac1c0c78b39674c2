/*
 * The constructor builds a scratch machine folder, boots a machine from it with the virtual clock
 * preferred, attaches a headless screen and a driver, and loads the test library. Test bodies then
 * run as tasks that share one message loop pattern, and control returns to the test when the
 * driver reports idle. Dialogs in those tasks use a procedure that finds its probe in a
 * process-wide map keyed by window handle. That map outlives any one machine, so construction and
 * destruction both empty it. A probe must stay alive until its dialog is destroyed or the map is
 * cleared.
 */
#include "tests/winsys/user/dialogs/dialog_machine.h"

#include <gtest/gtest.h>

#include <map>

#include "winsys/kernel/modules/module_api.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/kernel/tasks/scheduler.h"
#include "winsys/kernel/tasks/task.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/user/user_api.h"

namespace winsys::user::dialogs::testing {

extern const unsigned char dialog_test_resources[];
extern const std::size_t dialog_test_resources_size;

std::map<HWND, Probe*>& probes();

namespace {

// The string is built from an iterator pair, so zero bytes inside the image are kept; a C string
// conversion would stop at the first one.
void write_stub(const std::filesystem::path& path, const char* module, modules::ModuleKind kind) {
    auto bytes = modules::make_ne_stub({.module_name = module, .kind = kind});
    ordano::testing::write_host_file(path, std::string(bytes.begin(), bytes.end()));
}

} // namespace

DialogMachine::DialogMachine() {
    probes().clear(); // handles of an earlier test's machine come round again
    const auto folder = scratch_.path() / "m";
    auto made = create_machine(folder, {});
    if (!made) ADD_FAILURE() << made.error();
    // The stub on disk, the registry entry and the LoadLibrary call below use the same names, so a
    // rename has to touch all three.
    write_stub(folder / "drive_c" / "WINDOWS" / "DLGTEST.DLL", "DLGTEST", modules::ModuleKind::library);
    modules::ModuleDefinition library;
    library.name = "DLGTEST";
    library.file_name = "DLGTEST.DLL";
    library.kind = modules::ModuleKind::library;
    library.resources = {dialog_test_resources, dialog_test_resources_size};
    EXPECT_TRUE(registry_.add(std::move(library)));
    auto booted = Machine::boot(folder, registry_, BootOptions{.prefer_virtual_clock = true});
    // A constructor cannot return an error, and every later step dereferences machine_, so a
    // failed boot ends the process after its message is recorded.
    if (!booted) {
        ADD_FAILURE() << booted.error();
        std::abort();
    }
    machine_ = std::move(*booted);
    screen_ = std::make_unique<display::HeadlessScreen>();
    driver_ = std::make_unique<driver::Driver>(*machine_, *screen_);
    library_ = LoadLibrary("DLGTEST.DLL");
    // LoadLibrary reports errors as values below 32, so 32 is the smallest real handle.
    EXPECT_GE(library_, 32u);
}

DialogMachine::~DialogMachine() {
    // The tests' probes are gone by now; dialogs still open close without them.
    probes().clear();
    driver_->quit();
    driver_.reset();
    // Tasks hold raw pointers into dos_states_, which is destroyed before machine_, so they must
    // have ended before the members go.
    machine_->scheduler().join_all();
}

std::filesystem::path DialogMachine::host(const std::string& relative) const {
    return scratch_.path() / "m" / "drive_c" / relative;
}

void DialogMachine::run(std::function<void()> body) {
    // The second argument differs per run because states are never removed: 0x10000 for the first,
    // 0x10001 for the second.
    auto state = std::make_unique<dos::TaskDosState>(machine_->dos(), 0x10000u + static_cast<unsigned>(dos_states_.size()));
    state->inherit_directories_from(machine_->host_dos_state());
    dos::TaskDosState* dos_state = state.get();
    dos_states_.push_back(std::move(state));
    kernel::TaskSpec task_spec;
    task_spec.name = "DLGTASK";
    // The body is copied because the task outlives this call. Whatever the body captures by
    // reference must live as long as the task may use it.
    task_spec.entry = [body](kernel::Task&) {
        body();
        // The program lives on, as programs do, until the machine ends it:
        // input meant for its windows still finds a task that reads it.
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return 0;
    };
    task_spec.prepare = [dos_state](kernel::Task& task) { task.context().dos_state = dos_state; };
    auto started = machine_->scheduler().start(std::move(task_spec));
    ASSERT_TRUE(started.ok());
    idle();
}

void DialogMachine::idle() {
    auto waited = driver_->wait_idle();
    EXPECT_TRUE(waited.ok()) << (waited.ok() ? "" : waited.error());
}

HWND find_dialog(const char* caption) { return FindWindow(nullptr, caption); }

} // namespace winsys::user::dialogs::testing

namespace winsys::user::dialogs::testing {

namespace {

} // namespace

// Window extra bytes hold 32 bits, so the probes are found by window.
std::map<HWND, Probe*>& probes() {
    static std::map<HWND, Probe*> by_dialog;
    return by_dialog;
}

BOOL CALLBACK probe_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Registration comes before the lookup, so WM_INITDIALOG finds its own entry. Messages that
    // arrive earlier find none and go unhandled.
    if (message == WM_INITDIALOG) probes()[hwnd] = reinterpret_cast<Probe*>(lparam);
    auto it = probes().find(hwnd);
    if (it == probes().end()) return FALSE;
    Probe* probe = it->second;
    if (message == WM_NCDESTROY) {
        // The handle may be given to a new window later, so its entry must not outlive this one.
        probes().erase(it);
        return FALSE;
    }
    switch (message) {
    case WM_INITDIALOG:
        probe->dialog = hwnd;
        probe->init_focus = static_cast<HWND>(wparam);
        probe->init_param = lparam;
        if (probe->focus_in_init != 0) SetFocus(GetDlgItem(hwnd, probe->focus_in_init));
        if (probe->disable_in_init != 0) EnableWindow(GetDlgItem(hwnd, probe->disable_in_init), FALSE);
        if (probe->end_in_init.has_value()) EndDialog(hwnd, *probe->end_in_init);
        // TRUE lets the dialog manager set the initial focus; a probe that sets focus_in_init
        // needs FALSE to keep its own choice.
        return probe->init_answer;
    case WM_SHOWWINDOW:
        if (wparam != 0) probe->shown = true;
        return FALSE;
    default: break;
    }
    // The callback goes first and can keep a click from being recorded or ending the dialog. It is
    // not offered the messages that returned above.
    if (probe->on && probe->on(hwnd, message, wparam, lparam)) return TRUE;
    if (message == WM_COMMAND && HIWORD(lparam) == BN_CLICKED) {
        probe->commands.push_back(wparam);
        // The id doubles as the dialog's result. A click on 108 is recorded and leaves the dialog
        // open; 1 or 2 also ends it.
        if (wparam == 1 || wparam == 2) EndDialog(hwnd, wparam);
        return TRUE;
    }
    return FALSE;
}

} // namespace winsys::user::dialogs::testing
