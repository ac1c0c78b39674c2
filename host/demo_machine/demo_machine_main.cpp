// ordano-demo-machine DIR: furnishes a machine that `win --new-machine DIR
// --with-system` made with the demo user and store, through the system's
// libraries in a headless session of that machine.
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/demo_machine/demo_store.h"
#include "host/system_modules.h"
#include "winsys/base/context/task_context.h"
#include "winsys/machine/machine.h"

// Looks for machine.ini before booting, so a wrong directory gets a plain message, then runs
// furnish_demo_machine with the machine's host context current. What goes wrong is written to
// stderr, and the exit status tells the stage: 2 for bad usage, no machine or a failed boot, 1
// when the furnishing reports a problem, 0 for success or --help.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: ordano-demo-machine DIR\n"
                     "Adds the demo user, the desktop as its shell and a small store to the machine in DIR,\n"
                     "which win --new-machine DIR --with-system made.\n";
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::exists(folder / "machine.ini")) {
        std::cerr << "ordano-demo-machine: no machine in " << folder.string() << "\n";
        return 2;
    }
    winsys::modules::ModuleRegistry registry;
    ordano::host::add_system_modules(registry);
    auto booted = winsys::Machine::boot(folder, registry);
    if (!booted) {
        std::cerr << "ordano-demo-machine: the machine does not boot: " << booted.error() << "\n";
        return 2;
    }
    std::unique_ptr<winsys::Machine> machine = std::move(*booted);
    std::string problem;
    {
        // The furnishing is told no machine, so the context must be current before the call. The
        // braces end it before the result is reported.
        winsys::kernel::ScopedTaskContext context(machine->host_context());
        problem = ordano::demo::furnish_demo_machine();
    }
    if (!problem.empty()) {
        std::cerr << "ordano-demo-machine: " << problem << "\n";
        return 1;
    }
    return 0;
}
