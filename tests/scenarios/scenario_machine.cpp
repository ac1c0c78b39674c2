/*
 * Builds a machine in a scratch folder, boots it with the test programs registered, and puts a
 * driver on top. The constructor's order matters: the folder and the registry must be ready before
 * boot takes them, and the driver needs the booted machine. A step that fails throws, so a test
 * never holds a half-built machine.
 */
#include "tests/scenarios/scenario_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "outside/accessories/clock/clock_module.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::scenarios {

ScenarioMachine::ScenarioMachine() {
    const auto folder = scratch_.path() / "machine";
    if (auto made = winsys::create_machine(folder, {.stubs_folder = ORDANO_STUBS}); !made)
        throw std::runtime_error(made.error());
    const auto stub = winsys::modules::make_ne_stub({"PROBE", winsys::modules::ModuleKind::program, "Probe"});
    ordano::testing::write_host_file(folder / "drive_c" / "WINDOWS" / "PROBE.EXE", std::string(stub.begin(), stub.end()));
    if (!registry_.add(ordano::outside::clock::clock_definition())) throw std::runtime_error("CLOCK refused");
    add_probe_program(registry_, journal_);
    auto booted = winsys::Machine::boot(folder, registry_, {.prefer_virtual_clock = true});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, screen_);
}

// The driver refers to the machine and the screen, so it quits and goes first. The machine is
// reset here because member order alone would destroy screen_ before it.
ScenarioMachine::~ScenarioMachine() {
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

HWND ScenarioMachine::window(const char* name) {
    auto hwnd = driver_->find_window(name);
    return hwnd ? *hwnd : 0;
}

RECT ScenarioMachine::rect(HWND hwnd) { return machine_->windows().tree().screen_rect(hwnd); }

} // namespace ordano::scenarios
