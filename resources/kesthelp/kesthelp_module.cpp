#include "resources/kesthelp/kesthelp_module.h"

#include <cstddef>

namespace ordano::resources {

extern const unsigned char kesthelp_resources[];
extern const std::size_t kesthelp_resources_size;

winsys::modules::ModuleDefinition kesthelp_definition() {
    winsys::modules::ModuleDefinition definition;
    definition.name = "KESTHELP";
    definition.file_name = "KESTHELP.DLL";
    definition.kind = winsys::modules::ModuleKind::library;
    definition.description = "Help texts";
    definition.resources = {kesthelp_resources, kesthelp_resources_size};
    return definition;
}

} // namespace ordano::resources
