// The configuration library as a module: KESTCONF for the system, KISETUP
// for the installer; one code, one state per loaded name.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::config {

// "KESTCONF" (KESTCONF.DLL) or "KISETUP" (KISETUP.DLL).
winsys::modules::ModuleDefinition kestconf_definition(std::string_view name);

} // namespace ordano::config
