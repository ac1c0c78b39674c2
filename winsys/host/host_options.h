// The command line of `win`, the host program that boots a machine.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"

namespace winsys::host {

struct HostOptions {
    enum class Action { boot, new_machine, help };
    Action action = Action::boot;

    std::optional<std::string> machine;   // --machine DIR; default: under the XDG data home
    std::string new_machine;              // --new-machine DIR
    bool with_system = false;             // --with-system
    bool headless = false;                // --headless
    std::optional<std::string> script;    // --script FILE
    std::vector<std::string> program;     // PROGRAM [ARGS]: the first program to start
};

Result<HostOptions, std::string> parse_host_options(const std::vector<std::string>& args);

std::string host_usage();

// $XDG_DATA_HOME/ordano/machine, else ~/.local/share/ordano/machine.
std::string default_machine_folder();

} // namespace winsys::host
