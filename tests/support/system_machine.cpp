/*
 * Boots a machine with the system installed in C:\ORDANO and lets the test call the API directly,
 * as the machine's host task. Any step that does not succeed throws, so a constructed object
 * always holds a booted machine.
 */
#include "tests/support/system_machine.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/system_installation.h"
#include "host/system_modules.h"
#include "winsys/kernel/modules/ne_stub.h"
#include "winsys/machine/machine_builder.h"

namespace ordano::testing {

SystemMachine::SystemMachine(const std::string& machine_ini, const winsys::BootOptions& boot) {
    const winsys::NewMachineOptions installed{.additions = {ordano::host::system_installation()}};
    if (auto made = winsys::create_machine(folder(), installed); !made)
        throw std::runtime_error(made.error());
    if (!machine_ini.empty()) write_host_file(folder() / "machine.ini", machine_ini);

    ordano::host::add_system_modules(registry_);
    // Every registered module gets a stub file under its own name, which is what lets a test load
    // or start it by its C:\ORDANO path.
    for (const winsys::modules::ModuleDefinition* module : registry_.all()) {
        auto bytes = winsys::modules::make_ne_stub(module->stub_info());
        write_host_file(folder() / "drive_c" / "ORDANO" / module->file_name,
                        std::string(bytes.begin(), bytes.end()));
    }
    auto booted = winsys::Machine::boot(folder(), registry_, boot);
    if (!booted) throw std::runtime_error(booted.error());
    machine_ = std::move(*booted);
    host_context_ = std::make_unique<winsys::kernel::ScopedTaskContext>(machine_->host_context());
}

SystemMachine::~SystemMachine() {
    // The context was taken from the machine, so it has to end while the machine still exists.
    host_context_.reset();
    machine_.reset();
}

std::filesystem::path SystemMachine::host(const std::string& dos_path) const {
    auto resolved = machine_->dos().resolve_host_path(dos_path, machine_->host_dos_state());
    if (!resolved) throw std::runtime_error("no host path for " + dos_path);
    return *resolved;
}

} // namespace ordano::testing
