/*
 * Builds a machine in a scratch folder, boots it and puts a driver on top, through which the
 * scenario then acts. The test programs write into a journal owned here, which the lookups filter
 * by prefix. Setup problems throw, while a script that does not parse is recorded as a test
 * failure.
 */
#include "tests/support/scenario_machine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "winsys/driver/script_command.h"
#include "winsys/driver/script_runner.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/user/user_api.h"

namespace ordano::testing {

ScenarioMachine::ScenarioMachine(const ScenarioOptions& options) : folder_(scratch_.path() / "machine") {
    if (auto made = winsys::create_machine(folder_, {.stubs_folder = options.stubs_folder, .additions = options.additions}); !made)
        throw std::runtime_error(made.error());
    // Written after create_machine, so that the scenario's text replaces the new machine's own
    // file, and before the boot.
    if (!options.machine_ini.empty()) write_host_file(folder_ / "machine.ini", options.machine_ini);
    for (const auto& stub : options.stubs) {
        const auto bytes =
            winsys::modules::make_ne_stub({stub.module, winsys::modules::ModuleKind::program, stub.description});
        write_host_file(folder_ / "drive_c" / "WINDOWS" / (stub.module + ".EXE"), std::string(bytes.begin(), bytes.end()));
    }
    if (!options.autoexec.empty()) write_host_file(folder_ / "drive_c" / "AUTOEXEC.BAT", options.autoexec);
    // The programs receive the journal by reference, so it has to outlive the machine that runs
    // them.
    if (options.add_programs) options.add_programs(registry_, journal_);
    auto booted = winsys::Machine::boot(folder_, registry_,
                                        {.prefer_virtual_clock = true, .resident_programs = options.resident_programs});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, options.screen != nullptr ? *options.screen : screen_);
}

ScenarioMachine::~ScenarioMachine() {
    // The driver refers to the machine and goes first. The machine is reset explicitly because
    // screen_ is declared after it and would otherwise be destroyed before it.
    if (driver_) driver_->quit();
    driver_.reset();
    machine_.reset();
}

std::vector<std::string> ScenarioMachine::lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : journal_)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

HWND ScenarioMachine::window(std::string_view name) const {
    auto hwnd = driver_->find_window(name);
    return hwnd ? *hwnd : 0;
}

RECT ScenarioMachine::rect(HWND hwnd) { return machine_->windows().tree().screen_rect(hwnd); }

HWND ScenarioMachine::control(const char* window, int id) const {
    auto top = driver_->find_window(window);
    return top ? GetDlgItem(*top, id) : 0;
}

RECT ScenarioMachine::control_rect(const char* window, int id) { return rect(control(window, id)); }

ScriptRun ScenarioMachine::run(const std::string& script) {
    auto parsed = winsys::driver::parse_script(script);
    if (!parsed) {
        // Records the failure without ending the test; the caller gets status -1 and no output.
        ADD_FAILURE() << "script: " << parsed.error();
        return {};
    }
    std::ostringstream out;
    ScriptRun result;
    result.status = winsys::driver::run_script(*parsed, *driver_, out);
    result.output = out.str();
    return result;
}

} // namespace ordano::testing
