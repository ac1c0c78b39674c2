#include "installer/installer_module.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ordano::installer {

extern const unsigned char installer_resources[];
extern const std::size_t installer_resources_size;

namespace {

// The program's resources come first, so that they can be reviewed and
// tested; until its dialogs are driven, a start ends at once, successfully.
int installer_main(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }

winsys::modules::ModuleDefinition installer_program(std::string name, std::string file_name) {
    winsys::modules::ModuleDefinition definition;
    definition.name = std::move(name);
    definition.file_name = std::move(file_name);
    definition.kind = winsys::modules::ModuleKind::program;
    definition.description = "Ordano Installation";
    definition.resources = {installer_resources, installer_resources_size};
    definition.win_main = &installer_main;
    return definition;
}

} // namespace

winsys::modules::ModuleDefinition installer_definition(std::string_view name) {
    if (name == "INSTALL") return installer_program("INSTALL", "INSTALL.EXE");
    if (name == "KESTINST") return installer_program("KESTINST", "KESTINST.EXE");
    std::fprintf(stderr, "installer_definition: no installer is called %.*s\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

} // namespace ordano::installer
