// The command line of `win`, the host program that boots a machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"

namespace winsys::host {

struct HostOptions {
    enum class Action { boot, new_machine, help, version };
    Action action = Action::boot;

    std::optional<std::string> machine;   // --machine DIR; default: under the XDG data home
    std::string new_machine;              // --new-machine DIR
    bool with_system = false;             // --with-system
    bool headless = false;                // --headless
    bool verbose = false;                 // --verbose: the boot summary
    std::optional<std::string> script;    // --script FILE
    std::vector<std::string> program;     // PROGRAM [ARGS]: the first program to start
};

Result<HostOptions, std::string> parse_host_options(const std::vector<std::string>& args);

// "unknown option --x (the options are --a, --b)": names the valid ones.
std::string unknown_option(const std::string& option, const std::vector<std::string>& valid);

// The options `win` takes, in the order its help gives them.
const std::vector<std::string>& host_option_names();

// $XDG_DATA_HOME/DATA_FOLDER/machine, else ~/.local/share/DATA_FOLDER/machine.
std::string default_machine_folder(std::string_view data_folder);

} // namespace winsys::host
