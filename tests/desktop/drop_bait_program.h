// BAIT.EXE, a test program whose window "Bait" would take a drop: it answers
// the desktop's drop-target test (WM_COMMAND 1125) as a desktop window does,
// and counts every WM_COMMAND it gets.
#pragma once

#include "winsys/kernel/modules/module_registry.h"

namespace ordano::testing {

struct BaitLog {
    int commands = 0;
};

void add_bait_program(winsys::modules::ModuleRegistry& registry, BaitLog& log);

} // namespace ordano::testing
