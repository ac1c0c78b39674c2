// The language library: KESTLANG for the desktop and the search program, and
// the same library as KILANG for the installer, each with its own instance.
// It holds the menus, dialogs, icons, cursors and message table of the
// system, and exports the change-icon dialog and the language query.
#pragma once

#include <string_view>

#include "winsys/kernel/modules/module_definition.h"
#include "winsys/win16_types.h"

namespace ordano::resources {

// The language code of this library.
constexpr WORD kLanguageCode = 0x1000;

// Export ordinals; callers bind GETLANGUAGE and CHANGEICON by them.
inline constexpr WORD kChangeIconBoxOrdinal = 1;
inline constexpr WORD kGetLanguageOrdinal = 2;
inline constexpr WORD kChangeIconOrdinal = 3;

WORD WINAPI GETLANGUAGE();

// "KESTLANG" or "KILANG".
winsys::modules::ModuleDefinition kestlang_definition(std::string_view name);

} // namespace ordano::resources
