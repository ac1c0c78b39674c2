/*
 * Gives a UI test program a module state that points at the test's journal, so that a line noted
 * from the running module lands in the right one.
 */
#include "tests/scenarios/ui/programs/program_journal.h"

#include <memory>

#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::scenarios::ui {

void note(const std::string& line) { winsys::modules::this_module_state<ProgramJournal>().journal->push_back(line); }

winsys::modules::ModuleDefinition ui_program(const char* name, winsys::modules::ProgramEntry main, Journal& journal) {
    winsys::modules::ModuleDefinition program;
    program.name = name;
    program.file_name = std::string(name) + ".EXE";
    program.kind = winsys::modules::ModuleKind::program;
    program.win_main = main;
    // Holds the journal by reference, so it must outlive every instance made from this definition.
    program.make_state = [&journal] { return std::make_unique<ProgramJournal>(journal); };
    return program;
}

} // namespace ordano::scenarios::ui
