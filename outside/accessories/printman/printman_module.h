// PRINTMAN.EXE: the print manager. A window "Print Manager" whose Printer
// menu lists the printers of WIN.INI [devices], the default one checked;
// choosing one makes it the [windows] device and tells every top-level
// window. It reads WIN.INI again whenever a WM_WININICHANGE comes, so it
// follows a default printer changed by another program.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::printman {

winsys::modules::ModuleDefinition printman_definition();

} // namespace ordano::outside::printman
