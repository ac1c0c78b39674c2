// RESVIEW.EXE: shows one resource of a module file (a library or a
// program's stub, loaded without running it) the way its program would
// use it, for reviewing a machine's resources by eye and in scenarios.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::resview {

winsys::modules::ModuleDefinition resview_definition();

} // namespace ordano::outside::resview
