// Every module compiled into the host: the platform's accessories, the
// system's programs and libraries, and the stand-ins for outside components.
#pragma once

#include "winsys/kernel/modules/module_registry.h"

namespace ordano::host {

// Fills the registry once at start; a name the registry refuses is a build fault.
void add_system_modules(winsys::modules::ModuleRegistry& registry);

} // namespace ordano::host
