// A throw-away machine with every module of the system: the stub of each
// registered module in C:\ORDANO, WIN.INI [ORDANO] Directory set, booted, and
// the host's context installed on the test's thread, so a test can call
// LoadLibrary and the platform directly as a program of the machine would.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/scratch_dir.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/machine/machine.h"

namespace ordano::testing {

class SystemMachine {
  public:
    // `machine_ini` replaces the default machine.ini when not empty (drive C:
    // must be "drive_c").
    explicit SystemMachine(const std::string& machine_ini = {}, const winsys::BootOptions& boot = {});
    ~SystemMachine();

    winsys::Machine& machine() { return *machine_; }
    winsys::modules::ModuleRegistry& registry() { return registry_; }

    // Host path of a DOS path on a drive of the machine, e.g. host("C:\\ORDANO").
    std::filesystem::path host(const std::string& dos_path) const;
    std::filesystem::path folder() const { return scratch_.path() / "machine"; }

  private:
    ScratchDir scratch_;
    winsys::modules::ModuleRegistry registry_;
    std::unique_ptr<winsys::Machine> machine_;
    std::unique_ptr<winsys::kernel::ScopedTaskContext> host_context_;
};

} // namespace ordano::testing
