// INIPROBE.EXE, a test program beside the accessories. Its command line
// picks what it does:
//   listen        a window "Ini Probe" that writes "WM_WININICHANGE SECTION"
//                 (or "WM_WININICHANGE NULL") into the journal for each it hears;
//   device VALUE  writes [windows] device=VALUE into WIN.INI, sends
//                 WM_WININICHANGE "windows" to every top-level window and ends.
#pragma once

#include <string>
#include <vector>

#include "tests/support/scenario_machine.h"
#include "winsys/kernel/modules/module_registry.h"

namespace ordano::scenarios {

using ordano::testing::Journal;

void add_ini_probe_program(winsys::modules::ModuleRegistry& registry, Journal& journal);

} // namespace ordano::scenarios
