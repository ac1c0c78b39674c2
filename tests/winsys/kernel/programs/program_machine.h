// A throw-away machine for program starts: drives C: and D: over scratch
// folders, a scheduler, the module table over the DOS drives, the launcher,
// and the host's own context (current directory C:\WORK) installed.
#pragma once

#include "tests/support/scratch_dir.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/clock/machine_clock.h"
#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/modules/dos_module_files.h"
#include "winsys/kernel/modules/module_table.h"
#include "winsys/kernel/programs/program_launcher.h"
#include "winsys/kernel/tasks/scheduler.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ordano::testing {

using Journal = std::vector<std::string>;

class ProgramMachine {
  public:
    ProgramMachine();
    ~ProgramMachine();

    std::filesystem::path host(const std::string& relative) const { return scratch.path() / relative; }
    // Writes a file on drive C: (path relative to its root, upper case).
    void put(const std::string& relative, const std::string& bytes, bool executable = false);
    void put_stub(const std::string& relative, const std::string& module, winsys::modules::ModuleKind kind);
    // The argument probe script as C:\<relative>.
    void put_probe(const std::string& relative);
    // What the probe wrote in C:\<directory>.
    std::vector<std::string> probe_lines(const std::string& directory) const;

    ScratchDir scratch;
    winsys::MachineClock clock;
    winsys::FaultInjector faults;
    std::unique_ptr<winsys::dos::DosFileSystem> dos;
    Journal journal;
    winsys::modules::ModuleRegistry registry;
    std::unique_ptr<winsys::modules::DosModuleFiles> files;
    std::unique_ptr<winsys::modules::ModuleTable> modules;
    std::unique_ptr<winsys::dos::TaskDosState> host_dos;
    winsys::kernel::TaskContext context;
    std::unique_ptr<winsys::kernel::Scheduler> scheduler;
    std::unique_ptr<winsys::programs::ProgramLauncher> launcher;

  private:
    std::unique_ptr<winsys::kernel::ScopedTaskContext> installed_;
};

// The compiled-in test program TESTAPP: records what it was started with,
// waits for a message once, records that it was woken and ends.
void add_test_program(winsys::modules::ModuleRegistry& registry, Journal& journal);

} // namespace ordano::testing
