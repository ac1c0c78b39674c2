// What `win` shows of a booted machine while the machine has no screen to
// show it on: drives, directories, environment and the first program.
#pragma once

#include <ostream>

#include "winsys/machine/machine.h"

namespace winsys::host {

void print_boot_report(Machine& machine, std::ostream& out);

} // namespace winsys::host
