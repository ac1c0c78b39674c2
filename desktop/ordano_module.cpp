#include "desktop/ordano_module.h"

#include <cstddef>
#include <memory>

#include "desktop/core/desktop_state.h"
#include "desktop/core/program_entry.h"

namespace ordano::desktop {

extern const unsigned char ordano_resources[];
extern const std::size_t ordano_resources_size;

winsys::modules::ModuleDefinition ordano_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "ORDANO";
    definition.file_name = "ORDANO.EXE";
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Ordano desktop";
    definition.resources = {ordano_resources, ordano_resources_size};
    definition.make_state = [] { return std::make_unique<DesktopState>(); };
    definition.win_main = &ordano_main;
    return definition;
}

} // namespace ordano::desktop
