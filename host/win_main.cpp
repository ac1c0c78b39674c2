// win: boots a machine, or makes a new one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "host/system_installation.h"
#include "host/system_modules.h"
#include "winsys/display/headless_screen.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/driver/screen_session.h"
#include "winsys/driver/script_command.h"
#include "winsys/driver/script_runner.h"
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
    NewMachineOptions new_machine{.stubs_folder = stubs_folder()};
    if (options.with_system) new_machine.additions.push_back(ordano::host::system_installation());
    auto made = create_machine(options.new_machine, new_machine);
    if (!made) {
        std::cerr << "win: " << made.error() << "\n";
        return 1;
    }
    std::cout << "Made a new machine in " << options.new_machine << "\n";
    return 0;
}

// The script is read and checked before the machine boots, so a typing
// mistake on line 40 does not cost a whole run.
std::optional<std::vector<driver::ScriptCommand>> load_script(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "win: cannot read the script " << file << "\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto commands = driver::parse_script(text.str());
    if (!commands) {
        std::cerr << "win: " << file << ":" << commands.error() << "\n";
        return std::nullopt;
    }
    return *commands;
}

int run_session(Machine& machine, const host::HostOptions& options, const std::string& command_line,
                const std::optional<std::vector<driver::ScriptCommand>>& script) {
    std::unique_ptr<display::Screen> screen;
    if (options.headless) {
        screen = std::make_unique<display::HeadlessScreen>();
    } else {
        auto opened = display::SdlScreen::open(machine.config().screen_width, machine.config().screen_height, "win");
        if (!opened) {
            std::cerr << "win: no screen: " << opened.error() << " (use --headless)\n";
            machine.scheduler().end_session();
            machine.scheduler().join_all();
            return 1;
        }
        screen = std::move(*opened);
    }
    // The window manager is in place before the first window is made.
    driver::Driver session(machine, *screen);
    const std::string first = machine.first_program(command_line);
    UINT started = machine.start_first_program(command_line);
    if (started < 32) {
        std::cout << "\nThe first program, " << first << ", did not start (error " << started << ").\n";
        // A script or the user at the screen may still start programs;
        // headless without a script there is nothing more to do.
        if (!script && options.headless) {
            session.quit();
            return 0;
        }
    }
    int status = 0;
    if (auto idle = session.wait_idle(); !idle) std::cout << idle.error() << "\n";
    if (script) {
        status = driver::run_script(*script, session, std::cout);
    } else if (!options.headless) {
        driver::run_screen_session(session, *screen);
    }
    // Without a screen and a script no input comes: the session ends here.
    session.quit();
    return status;
}

int boot(const host::HostOptions& options) {
    fs::path folder = options.machine.value_or(host::default_machine_folder(ordano::host::kDataFolderName));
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
                                {.prefer_virtual_clock = options.headless && options.script,
                                 .resident_programs = ordano::host::resident_programs()});
    if (!booted) {
        std::cerr << "win: " << booted.error() << "\n";
        return 1;
    }
    Machine& machine = **booted;
    std::optional<std::vector<driver::ScriptCommand>> script;
    if (options.script) {
        script = load_script(*options.script);
        if (!script) return 1;
    }
    {
        kernel::ScopedTaskContext host_context(machine.host_context());
        host::print_boot_report(machine, std::cout);
    }

    std::string command_line;
    for (const std::string& word : options.program)
        command_line += (command_line.empty() ? "" : " ") + word;
    return run_session(machine, options, command_line, script);
}

} // namespace

int main(int argc, char** argv) {
    auto options = host::parse_host_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << "win: " << options.error() << "\n\n" << host::host_usage(ordano::host::kDataFolderName);
        return 2;
    }
    switch (options->action) {
    case host::HostOptions::Action::help: std::cout << host::host_usage(ordano::host::kDataFolderName); return 0;
    case host::HostOptions::Action::new_machine: return make_machine(*options);
    case host::HostOptions::Action::boot: break;
    }
    return boot(*options);
}
