/*
 * Builds a machine in a scratch folder, boots it with the UI test programs and runs driver scripts
 * against it. Each program needs both a stub file on drive C and a definition in the registry, and
 * both are in place before the boot. Setup failures throw, while script failures come back in the
 * result's status and output.
 */
#include "tests/scenarios/ui/ui_machine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "winsys/driver/script_command.h"
#include "winsys/driver/script_runner.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios::ui {

UiMachine::UiMachine() {
    const auto folder = scratch_.path() / "machine";
    if (auto made = winsys::create_machine(folder, {}); !made) throw std::runtime_error(made.error());
    for (const char* name : kUiPrograms) {
        const auto stub = winsys::modules::make_ne_stub({name, winsys::modules::ModuleKind::program, name});
        ordano::testing::write_host_file(folder / "drive_c" / "WINDOWS" / (std::string(name) + ".EXE"),
                                         std::string(stub.begin(), stub.end()));
    }
    add_ui_programs(registry_, journal_);
    auto booted = winsys::Machine::boot(folder, registry_, {.prefer_virtual_clock = true});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, screen_);
}

// The driver was built on a reference to the machine, so it goes first. The scratch folder is the
// first member declared, hence destroyed last, after the machine is gone.
UiMachine::~UiMachine() {
    if (driver_) driver_->quit();
    driver_.reset();
    machine_.reset();
}

ScriptRun UiMachine::run(const std::string& script) {
    auto parsed = winsys::driver::parse_script(script);
    if (!parsed) {
        // The result returned here keeps its status of -1, so a caller's check for 0 fails too.
        ADD_FAILURE() << "script: " << parsed.error();
        return {};
    }
    std::ostringstream out;
    ScriptRun result;
    result.status = winsys::driver::run_script(*parsed, *driver_, out);
    result.output = out.str();
    return result;
}

HWND UiMachine::control(const char* window, int id) {
    auto top = driver_->find_window(window);
    // Gives 0 when no such window is found.
    return top ? GetDlgItem(*top, id) : 0;
}

RECT UiMachine::control_rect(const char* window, int id) {
    return machine_->windows().tree().screen_rect(control(window, id));
}

} // namespace ordano::scenarios::ui
