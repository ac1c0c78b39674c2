// VIEW.DLL: the viewer library. It shows a file in a window of its own, as
// text or hex rows, with Find, for an owner window (VIEWHOST's).
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::view {

winsys::modules::ModuleDefinition view_definition();

} // namespace ordano::outside::view
