// C:\AUTOEXEC.BAT read the way DOS would for what matters to the session:
// PATH and SET lines give the DOS environment, a KESTDKEY line makes the key
// passer resident, and a WIN line names the first program. Lines after the
// WIN line run only once the session has ended, so they are not read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "winsys/machine/machine_config.h"

namespace winsys {

struct BootPlan {
    // The DOS environment in the order the variables were first set; names upper case.
    std::vector<std::pair<std::string, std::string>> environment;
    bool key_passer_resident = false;
    bool win_line = false;                    // a WIN line was found
    std::optional<std::string> first_program; // WIN's first argument that is not a switch
    std::string first_program_arguments;      // the rest of the WIN line after it
    std::vector<ConfigError> warnings;        // malformed lines, skipped as DOS would

    const std::string* variable(std::string_view name) const;
};

BootPlan read_autoexec(std::string_view text, std::string_view file);

// The environment as a DOS environment block would hold it: NAME=VALUE lines.
std::vector<std::string> environment_strings(const BootPlan& plan);

} // namespace winsys
