// C:\AUTOEXEC.BAT read the way DOS would for what matters to the session:
// PATH and SET lines give the DOS environment, a line running one of the
// resident programs the host names makes it resident, and a WIN line names
// the first program. Lines after the WIN line run only once the session has
// ended, so they are not read.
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
    std::vector<std::string> resident;        // base names, upper case, in the order they ran
    bool win_line = false;                    // a WIN line was found
    std::optional<std::string> first_program; // WIN's first argument that is not a switch
    std::string first_program_arguments;      // the rest of the WIN line after it
    std::vector<ConfigError> warnings;        // malformed lines, skipped as DOS would

    const std::string* variable(std::string_view name) const;
    bool is_resident(std::string_view base_name) const;
};

// `resident_programs`: base names (upper case) of the DOS programs that stay
// resident once a line runs them.
BootPlan read_autoexec(std::string_view text, std::string_view file,
                       const std::vector<std::string>& resident_programs = {});

// The environment as a DOS environment block would hold it: NAME=VALUE lines.
std::vector<std::string> environment_strings(const BootPlan& plan);

} // namespace winsys
