// The language library: KESTLANG for the desktop and the search program, and
// the same library as KILANG for the installer, each with its own instance.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::resources {

// The language code of this library.
constexpr WORD kLanguageCode = 0x1000;

WORD WINAPI GETLANGUAGE();

// "KESTLANG" or "KILANG".
winsys::modules::ModuleDefinition kestlang_definition(std::string_view name);

} // namespace ordano::resources
