// Runs a parsed script through a driver, printing what the listing commands
// show and, for the first failure, what was expected and what was there.
#pragma once

#include <ostream>
#include <vector>

#include "winsys/driver/driver.h"
#include "winsys/driver/script_command.h"

namespace winsys::driver {

// 0 when every line ran and every expectation held, else 1.
int run_script(const std::vector<ScriptCommand>& commands, Driver& driver, std::ostream& out);

} // namespace winsys::driver
