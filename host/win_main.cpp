// win: boots a machine, or makes a new one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "host/build_version.h"
#include "host/system_installation.h"
#include "host/system_modules.h"
#include "host/win_help.h"
#include "winsys/display/headless_screen.h"
#include "winsys/display/sdl_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/driver/screen_session.h"
#include "winsys/driver/script_command.h"
#include "winsys/driver/script_runner.h"
#include "winsys/host/boot_report.h"
#include "winsys/host/host_options.h"
#include "winsys/host/start_failure.h"
#include "winsys/machine/machine.h"
#include "winsys/machine/machine_builder.h"

namespace fs = std::filesystem;
using namespace winsys;
using winsys::host::as_help;
namespace host = winsys::host;

namespace {

constexpr const char* kNoDisplayAdvice =
    "  without a window:         win --headless --script FILE\n"
    "  under a virtual display:  xvfb-run make run   (or xvfb-run win ..., Debian package xvfb)\n";

// The module stubs lie beside the programs: <build>/bin/win and <build>/stubs/
// in the build tree, <prefix>/bin/win and <prefix>/share/ordano/stubs/ once
// installed.
std::vector<fs::path> stub_places() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path prefix = self.parent_path().parent_path();
    return {prefix / "stubs", prefix / "share" / "ordano" / "stubs"};
}

// Empty when no place holds them.
fs::path stubs_folder() {
    std::error_code error;
    for (const fs::path& place : stub_places())
        if (fs::is_directory(place / "platform", error)) return place;
    return {};
}

// A new machine, or with --with-system on an existing one, the system added to it.
int make_machine(const host::HostOptions& options) {
    NewMachineOptions new_machine{.stubs_folder = stubs_folder()};
    if (new_machine.stubs_folder.empty()) {
        std::cerr << "win: the module stubs a machine needs were not found (looked in";
        for (const fs::path& place : stub_places()) std::cerr << " " << (place / "platform").string();
        std::cerr << "; is this win out of its build or installation?); nothing was made\n";
        return 1;
    }
    if (options.with_system) new_machine.additions.push_back(ordano::host::system_installation());
    const bool existing = options.with_system && fs::exists(fs::path(options.new_machine) / "machine.ini");
    auto made = existing ? add_to_machine(options.new_machine, new_machine)
                         : create_machine(options.new_machine, new_machine);
    if (!made) {
        std::cerr << "win: " << made.error() << "\n";
        return 1;
    }
    std::cout << (existing ? "Added the system to the machine in " : "Made a new machine in ") << options.new_machine
              << "\n";
    return 0;
}

// The script is read and checked before any program starts (against the
// machine's screen), so a typing mistake on line 40 does not cost a whole run.
std::optional<std::vector<driver::ScriptCommand>> load_script(const std::string& file,
                                                              const driver::ScriptLimits& limits) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "win: cannot read the script " << file << "\n";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto commands = driver::parse_script(text.str(), limits);
    if (!commands) {
        std::cerr << "win: " << file << ":" << commands.error() << "\n";
        return std::nullopt;
    }
    return *commands;
}

// The window's title names the machine, as the folder a user made it in.
std::string window_title(const Machine& machine) {
    std::string name = fs::path(machine.folder()).lexically_normal().filename().string();
    if (name.empty()) name = fs::path(machine.folder()).lexically_normal().parent_path().filename().string();
    return "ORDANO \u2014 " + name;
}

void end_machine(Machine& machine) {
    machine.scheduler().end_session();
    machine.scheduler().join_all();
}

int run_session(Machine& machine, const host::HostOptions& options, const std::string& command_line,
                const std::optional<std::vector<driver::ScriptCommand>>& script) {
    std::unique_ptr<display::Screen> screen;
    if (options.headless) {
        screen = std::make_unique<display::HeadlessScreen>();
    } else {
        auto opened = display::SdlScreen::open(machine.config().screen_width, machine.config().screen_height,
                                               window_title(machine), true);
        if (!opened) {
            std::cerr << "win: no screen: " << opened.error() << "\n" << kNoDisplayAdvice;
            end_machine(machine);
            return 1;
        }
        screen = std::move(*opened);
    }
    // The window manager is in place before the first window is made.
    driver::Driver session(machine, *screen);
    const std::string first = machine.first_program(command_line);
    UINT started = machine.start_first_program(command_line);
    if (started < 32) {
        std::cerr << "win: " << host::start_failure_text(first, started) << "\n";
        // A program the user named, or nothing else to run: the session has
        // failed. A script or the user at the screen may still start programs
        // when the machine's own first program is missing.
        if (!command_line.empty() || (!script && options.headless)) {
            session.quit();
            return 1;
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

    // Checked before the machine boots: without a display the window would run
    // unseen until killed.
    if (!options.headless) {
        if (auto missing = display::missing_display()) {
            std::cerr << "win: no display: " << *missing << "\n" << kNoDisplayAdvice;
            return 1;
        }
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
        script = load_script(*options.script, {machine.config().screen_width, machine.config().screen_height});
        if (!script) return 1;
    }
    if (options.verbose) {
        kernel::ScopedTaskContext host_context(machine.host_context());
        host::print_boot_report(machine, std::cout);
    } else {
        for (const std::string& note : machine.boot_notes()) std::cerr << "win: " << note << "\n";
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
        const std::string help = as_help(ordano::host::win_help());
        std::cerr << "win: " << options.error() << "\n\n" << help.substr(0, help.find("\n\n") + 1);
        return 2;
    }
    switch (options->action) {
    case host::HostOptions::Action::help: std::cout << as_help(ordano::host::win_help()); return 0;
    case host::HostOptions::Action::version: std::cout << ordano::host::version_line("win") << "\n"; return 0;
    case host::HostOptions::Action::new_machine: return make_machine(*options);
    case host::HostOptions::Action::boot: break;
    }
    return boot(*options);
}
