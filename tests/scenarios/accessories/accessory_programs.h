// The machine of the accessory scenarios: the build's C:\WINDOWS programs,
// PRINTMAN and CONTROL compiled in, and the INIPROBE test program; and what
// the scenarios read of WIN.INI and of a window's menu.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenarios/accessories/ini_probe_program.h"
#include "tests/support/scenario_machine.h"

namespace ordano::scenarios {

using ordano::testing::ScenarioMachine;

ordano::testing::ScenarioOptions accessories_and_ini_probe();

std::filesystem::path win_ini_file(const ScenarioMachine& m);
// WIN.INI's [section] key as the profile calls read it; "(missing)" when absent.
std::string win_ini(const char* section, const char* key);
// The items of a top-level window's first menu popup, in order: the text
// without '&' ("Exit"), "-" for a separator, with " [checked]" and
// " [grayed]" after the text as they hold.
std::vector<std::string> popup_items(const ScenarioMachine& m, const char* window);

} // namespace ordano::scenarios
