// PROBE.EXE, a test program for the scenarios: one window of class "Probe"
// (CS_DBLCLKS, a vertical scroll bar range 0..100, a timer when asked by its
// command line "timer") that writes each message it gets, as text, into the
// journal the test gave it. A left press inside its client area takes the
// capture until the button comes up, as a program dragging inside does.
#pragma once

#include <string>
#include <vector>

#include "winsys/kernel/modules/module_registry.h"

namespace ordano::scenarios {

using Journal = std::vector<std::string>;

void add_probe_program(winsys::modules::ModuleRegistry& registry, Journal& journal);

} // namespace ordano::scenarios
