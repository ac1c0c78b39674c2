// ORDANO.EXE, the desktop program, as a module of the host: its name, stub
// file, resources and entry.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::desktop {

winsys::modules::ModuleDefinition ordano_definition();

} // namespace ordano::desktop
