// The machines of the scenarios between programs: CLOCK with the PROBE test
// program, and PROBE with the PEER test program for scenarios between two tasks.
#pragma once

#include "tests/scenarios/programs/peer_program.h"
#include "tests/scenarios/programs/probe_program.h"
#include "tests/support/scenario_machine.h"

namespace ordano::scenarios {

using ordano::testing::ScenarioMachine;

ordano::testing::ScenarioOptions clock_and_probe();
ordano::testing::ScenarioOptions probe_and_peer();

} // namespace ordano::scenarios
