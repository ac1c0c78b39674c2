// VIEWHOST.EXE: shows the file named first on its command line through the
// viewer library VIEW, from a hidden main window that owns the viewer, and
// ends by itself within a second of the viewer closing.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::viewhost {

winsys::modules::ModuleDefinition viewhost_definition();

} // namespace ordano::viewhost
