// ORDDOS ("orddos.dll"): the DOS variant of the platform-function set. It
// offers every ordinal of the OS/2 variant with fixed results, so that the
// desktop loads and binds the set the same way outside OS/2 mode.
#pragma once

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::platform {

winsys::modules::ModuleDefinition orddos_definition();

} // namespace ordano::platform
