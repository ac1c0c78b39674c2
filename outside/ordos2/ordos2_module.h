// ORDOS2 ("ordos2.dll"), the OS/2 variant of the platform-function set,
// and the same code as KIOS2 for the installer, each with its own state.
// What it does is in docs/ordos2.md.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"

namespace ordano::outside::ordos2 {

// "ORDOS2" or "KIOS2".
winsys::modules::ModuleDefinition ordos2_definition(std::string_view name);

} // namespace ordano::outside::ordos2
