#include "desktop/ordano_module.h"

#include <cstddef>

namespace ordano::desktop {

extern const unsigned char ordano_resources[];
extern const std::size_t ordano_resources_size;

namespace {

// Until the desktop's start-up is built, starting the program ends at once.
int ordano_main(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

} // namespace

winsys::modules::ModuleDefinition ordano_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "ORDANO";
    definition.file_name = "ORDANO.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Ordano desktop";
    definition.resources = {ordano_resources, ordano_resources_size};
    definition.win_main = &ordano_main;
    return definition;
}

} // namespace ordano::desktop
