/*
 * Describes two sets of programs for a scenario machine. Nothing is registered when the options
 * are built: add_programs does that once it is called with a registry and a journal.
 */
#include "tests/scenarios/scenario_programs.h"

#include <stdexcept>

#include "outside/accessories/clock/clock_module.h"

namespace ordano::scenarios {

ordano::testing::ScenarioOptions clock_and_probe() {
    return {.stubs_folder = ORDANO_STUBS,
            .stubs = {{"PROBE", "Probe"}},
            .add_programs = [](winsys::modules::ModuleRegistry& registry, Journal& journal) {
                // A refused CLOCK throws here, so no scenario runs on without it.
                if (!registry.add(ordano::outside::clock::clock_definition())) throw std::runtime_error("CLOCK refused");
                add_probe_program(registry, journal);
            }};
}

ordano::testing::ScenarioOptions probe_and_peer() {
    return {.stubs = {{"PROBE", "Probe"}, {"PEER", "Peer"}},
            .add_programs = [](winsys::modules::ModuleRegistry& registry, Journal& journal) {
                // Both programs get the same journal, so their lines stand in the order written.
                add_probe_program(registry, journal);
                add_peer_program(registry, journal);
            }};
}

} // namespace ordano::scenarios
