#include "winsys/host/host_options.h"

#include <cstdlib>

namespace winsys::host {

Result<HostOptions, std::string> parse_host_options(const std::vector<std::string>& args) {
    HostOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> Result<std::string, std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail(std::string(name) + " needs a value");
            return args[++i];
        };
        if (!options.program.empty()) {
            options.program.push_back(arg); // everything after PROGRAM belongs to it
        } else if (arg == "--help" || arg == "-h") {
            options.action = HostOptions::Action::help;
        } else if (arg == "--machine") {
            auto v = value("--machine");
            if (!v) return fail(v.error());
            options.machine = *v;
        } else if (arg == "--new-machine") {
            auto v = value("--new-machine");
            if (!v) return fail(v.error());
            options.new_machine = *v;
            if (options.action != HostOptions::Action::help)
                options.action = HostOptions::Action::new_machine;
        } else if (arg == "--with-system") {
            options.with_system = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v) return fail(v.error());
            options.script = *v;
        } else if (arg.rfind("--", 0) == 0) {
            return fail("unknown option " + arg);
        } else {
            options.program.push_back(arg);
        }
    }
    if (options.with_system && options.action == HostOptions::Action::boot)
        return fail("--with-system goes with --new-machine DIR");
    if (options.action == HostOptions::Action::new_machine &&
        (options.script || !options.program.empty()))
        return fail("--new-machine DIR makes a machine and does not boot it");
    return options;
}

std::string host_usage(std::string_view data_folder) {
    return "usage: win [--machine DIR] [--headless] [--script FILE] [PROGRAM [ARGS]]\n"
           "       win --new-machine DIR [--with-system]\n"
           "       win --help\n"
           "\n"
           "Boots a machine: a folder holding machine.ini and one host folder per DOS\n"
           "drive. The first program is PROGRAM, else the WIN line of C:\\AUTOEXEC.BAT,\n"
           "else the shell of SYSTEM.INI [boot].\n"
           "\n"
           "  --machine DIR      the machine to boot (default: " +
           default_machine_folder(data_folder) +
           ",\n"
           "                     made on first use)\n"
           "  --new-machine DIR  make a fresh machine in DIR (an existing one is kept)\n"
           "  --with-system      with --new-machine: install the system as well\n"
           "  --headless         no window; the screen lives in memory\n"
           "  --script FILE      drive the machine from a script, then end the session\n"
           "  --help             this text\n";
}

std::string default_machine_folder(std::string_view data_folder) {
    const std::string below = "/" + std::string(data_folder) + "/machine";
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
        return std::string(data) + below;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share" + below;
}

} // namespace winsys::host
