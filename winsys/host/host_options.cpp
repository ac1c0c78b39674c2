/*
 * Turns the command line into a HostOptions or a message for the user. parse_host_options walks
 * the arguments once, stopping at the first error, and only afterwards settles the action and
 * checks which options go together. The list from host_option_names feeds the unknown-option
 * message, so a new option needs both a branch in the parser and an entry there.
 */
#include "winsys/host/host_options.h"

#include <cstdlib>

namespace winsys::host {

const std::vector<std::string>& host_option_names() {
    static const std::vector<std::string> names{"--machine", "--new-machine", "--with-system", "--headless",
                                                "--script",  "--verbose",     "--version",     "--help"};
    return names;
}

Result<HostOptions, std::string> parse_host_options(const std::vector<std::string>& args) {
    HostOptions options;
    bool asked_help = false, asked_version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps `i` onto the value, so the loop does not see it again as an argument. A missing or
        // empty value is an error.
        auto value = [&](const char* name) -> Result<std::string, std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return fail(std::string(name) + " needs a value");
            return args[++i];
        };
        // Has to stay the first test: in "EDIT.EXE --help" the option then goes to the program and
        // does not ask for this help.
        if (!options.program.empty()) {
            options.program.push_back(arg); // everything after PROGRAM belongs to it
        } else if (arg == "--help" || arg == "-h") {
            asked_help = true;
        } else if (arg == "--version") {
            asked_version = true;
        } else if (arg == "--machine") {
            auto v = value("--machine");
            if (!v) return fail(v.error());
            options.machine = *v;
        } else if (arg == "--new-machine") {
            auto v = value("--new-machine");
            if (!v) return fail(v.error());
            options.new_machine = *v;
            options.action = HostOptions::Action::new_machine;
        } else if (arg == "--with-system") {
            options.with_system = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v) return fail(v.error());
            options.script = *v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return fail(unknown_option(arg, host_option_names()));
        } else {
            options.program.push_back(arg);
        }
    }
    // Decided after the loop, so help wins over version, and both win over --new-machine, in
    // whatever order they were given.
    if (asked_help) options.action = HostOptions::Action::help;
    else if (asked_version) options.action = HostOptions::Action::version;
    // Tests the settled action, so --with-system together with --help passes.
    if (options.with_system && options.action == HostOptions::Action::boot)
        return fail("--with-system goes with --new-machine DIR");
    if (options.action == HostOptions::Action::new_machine &&
        (options.script || !options.program.empty()))
        return fail("--new-machine DIR makes a machine and does not boot it");
    return options;
}

std::string unknown_option(const std::string& option, const std::vector<std::string>& valid) {
    std::string names;
    for (const std::string& name : valid) names += (names.empty() ? "" : ", ") + name;
    return "unknown option " + option + " (the options are " + names + ")";
}

std::string default_machine_folder(std::string_view data_folder) {
    const std::string below = "/" + std::string(data_folder) + "/machine";
    // An empty XDG_DATA_HOME counts as unset. With "/data" and the folder "win" the result is
    // "/data/win/machine".
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
        return std::string(data) + below;
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at the current directory.
    return std::string(home != nullptr ? home : ".") + "/.local/share" + below;
}

} // namespace winsys::host
