#include "search/kestsrch_module.h"

#include <cstddef>

namespace ordano::search {

extern const unsigned char kestsrch_resources[];
extern const std::size_t kestsrch_resources_size;

namespace {

// The program's resources come first, so that the desktop and the tests can
// load them; until its windows are built, a start ends at once, successfully.
int kestsrch_main(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

} // namespace

winsys::modules::ModuleDefinition kestsrch_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "KESTSRCH";
    definition.file_name = "KESTSRCH.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Ordano Search";
    definition.resources = {kestsrch_resources, kestsrch_resources_size};
    definition.win_main = &kestsrch_main;
    return definition;
}

} // namespace ordano::search
