/*
 * Sets up two programs that write to one shared journal, so a test can read what two tasks did in
 * a single order. The constructor writes their program files, registers their code, boots the
 * machine and then attaches the driver, throwing if the machine cannot be made or booted.
 */
#include "tests/scenarios/peer_machine.h"

#include <stdexcept>

#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::scenarios {

namespace {

// The module name must be the one the program is registered under: "PEER" gives PEER.EXE, matching
// add_peer_program.
void place_program(const std::filesystem::path& machine, const char* module, const char* description) {
    const auto stub = winsys::modules::make_ne_stub({module, winsys::modules::ModuleKind::program, description});
    ordano::testing::write_host_file(machine / "drive_c" / "WINDOWS" / (std::string(module) + ".EXE"),
                                     std::string(stub.begin(), stub.end()));
}

} // namespace

PeerMachine::PeerMachine() {
    const auto folder = scratch_.path() / "machine";
    if (auto made = winsys::create_machine(folder, {}); !made) throw std::runtime_error(made.error());
    place_program(folder, "PROBE", "Probe");
    place_program(folder, "PEER", "Peer");
    add_probe_program(registry_, journal_);
    add_peer_program(registry_, journal_);
    auto booted = winsys::Machine::boot(folder, registry_, {.prefer_virtual_clock = true});
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    driver_ = std::make_unique<winsys::driver::Driver>(*machine_, screen_);
}

// The driver works on the machine and goes first. The journal is a member declared earlier, so it
// outlives both.
PeerMachine::~PeerMachine() {
    if (driver_) driver_->quit();
    driver_.reset();
    machine_.reset();
}

// rfind with position 0 matches only at the start of a line, so a prefix found further in does not
// count.
std::vector<std::string> PeerMachine::lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : journal_)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

HWND PeerMachine::window(const char* name) {
    auto hwnd = driver_->find_window(name);
    return hwnd ? *hwnd : 0;
}

} // namespace ordano::scenarios
