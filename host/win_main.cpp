// win: boots a machine, or makes a new one.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "host/system_modules.h"
#include "winsys/host/boot_report.h"
#include "winsys/host/host_options.h"
#include "winsys/machine/machine.h"
#include "winsys/machine/machine_builder.h"

namespace fs = std::filesystem;
using namespace winsys;
namespace host = winsys::host;

namespace {

// The build leaves the module stubs beside the programs: <build>/bin/win, <build>/stubs/.
fs::path stubs_folder() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path() / "stubs";
}

int make_machine(const host::HostOptions& options) {
    auto made = create_machine(options.new_machine,
                               {.with_system = options.with_system, .stubs_folder = stubs_folder()});
    if (!made) {
        std::cerr << "win: " << made.error() << "\n";
        return 1;
    }
    std::cout << "Made a new machine in " << options.new_machine << "\n";
    return 0;
}

int boot(const host::HostOptions& options) {
    fs::path folder = options.machine.value_or(host::default_machine_folder());
    if (!options.machine && !fs::exists(folder / "machine.ini")) {
        // The default machine is made on first use.
        if (auto made = create_machine(folder, {.stubs_folder = stubs_folder()}); !made) {
            std::cerr << "win: " << made.error() << "\n";
            return 1;
        }
    } else if (!fs::exists(folder / "machine.ini")) {
        std::cerr << "win: no machine in " << folder.string() << " (make one with win --new-machine "
                  << folder.string() << ")\n";
        return 1;
    }

    modules::ModuleRegistry registry;
    ordano::host::add_system_modules(registry);
    auto booted = Machine::boot(folder, registry,
                                {.prefer_virtual_clock = options.headless && options.script});
    if (!booted) {
        std::cerr << "win: " << booted.error() << "\n";
        return 1;
    }
    Machine& machine = **booted;
    if (options.script) {
        std::cerr << "win: scripts need the screen, which this build does not have yet\n";
        return 1;
    }
    {
        kernel::ScopedTaskContext host_context(machine.host_context());
        host::print_boot_report(machine, std::cout);
    }

    std::string command_line;
    for (const std::string& word : options.program)
        command_line += (command_line.empty() ? "" : " ") + word;
    const std::string first = machine.first_program(command_line);
    UINT started = machine.start_first_program(command_line);
    if (started < 32) {
        std::cout << "\nThe first program, " << first << ", did not start (error " << started
                  << ").\n";
        return 0;
    }
    // Without a screen no input comes: run until every task waits, then end the session.
    machine.scheduler().run_until_idle();
    machine.scheduler().end_session();
    machine.scheduler().join_all();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    auto options = host::parse_host_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << "win: " << options.error() << "\n\n" << host::host_usage();
        return 2;
    }
    switch (options->action) {
    case host::HostOptions::Action::help: std::cout << host::host_usage(); return 0;
    case host::HostOptions::Action::new_machine: return make_machine(*options);
    case host::HostOptions::Action::boot: break;
    }
    return boot(*options);
}
