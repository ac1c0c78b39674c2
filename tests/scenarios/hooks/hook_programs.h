// The programs of the hook library's scenarios. TRACKER stands in for the
// desktop: it loads KESTHOOK, is its notification window, and writes every
// notification into the journal ("Tracker: ..."). Its command line names
// the class of the window it tracks and the items it opens there
// ("TRACKER Notepad 7 8:1": items 7 and 8, 8 with flag 1); typing "t" in it
// tracks them, "k" plays "ab", a pause unit and "c" into it. On 1025 it does what the desktop does: an end collects every
// item of the window, a minimize releases one. SPLASH opens a window without
// a menu first; typing "m" there opens its main window (with a menu) and
// closes the first, as programs with a start-up window do.
#pragma once

#include "tests/support/scenario_machine.h"

namespace ordano::scenarios {

// NOTEPAD, KESTHOOK (its stub beside NOTEPAD in C:\WINDOWS), TRACKER and SPLASH.
ordano::testing::ScenarioOptions hook_programs();
// The stub of KESTHOOK.DLL, which the scenario machine does not write for libraries.
void place_hook_library(const ordano::testing::ScenarioMachine& machine);

} // namespace ordano::scenarios
