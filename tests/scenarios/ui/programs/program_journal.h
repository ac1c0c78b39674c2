// The journal a UI test program writes to, kept in its instance's state.
#pragma once

#include <string>

#include "tests/scenarios/ui/programs/ui_programs.h"
#include "winsys/kernel/modules/module_definition.h"

namespace ordano::scenarios::ui {

struct ProgramJournal final : winsys::modules::ModuleState {
    explicit ProgramJournal(Journal& journal) : journal(&journal) {}
    Journal* journal;
};

// A line into the running program's journal.
void note(const std::string& line);

winsys::modules::ModuleDefinition ui_program(const char* name, winsys::modules::ProgramEntry main, Journal& journal);

} // namespace ordano::scenarios::ui
