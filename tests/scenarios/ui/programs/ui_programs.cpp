/*
 * Builds the scenario options that put three test programs on a machine: a stub for each, and a
 * callback that builds their module definitions around the journal it is handed and throws if the
 * registry refuses one.
 */
#include "tests/scenarios/ui/programs/ui_programs.h"

#include <stdexcept>

#include "tests/scenarios/ui/programs/program_journal.h"

namespace ordano::scenarios::ui {

winsys::modules::ModuleDefinition sample_program(Journal& journal);
winsys::modules::ModuleDefinition menu_app_program(Journal& journal);
winsys::modules::ModuleDefinition box_program(Journal& journal);

ordano::testing::ScenarioOptions with_ui_programs() {
    return {.stubs = {{"SAMPLE", "SAMPLE"}, {"MENUAPP", "MENUAPP"}, {"BOXES", "BOXES"}},
            .add_programs = [](winsys::modules::ModuleRegistry& registry, Journal& journal) {
                for (auto definition : {sample_program(journal), menu_app_program(journal), box_program(journal)}) {
                    // Copied before the move, since a refusal is reported after it.
                    const std::string name = definition.name;
                    if (!registry.add(std::move(definition))) throw std::runtime_error(name + " refused");
                }
            }};
}

} // namespace ordano::scenarios::ui
