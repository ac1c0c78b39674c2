/*
 * Defines two language libraries, KESTLANG and KILANG, which differ in name, file name and
 * description but share one set of resources and one GETLANGUAGE. kestlang_definition picks the
 * library by name and language_library builds its definition.
 */
#include "resources/kestlang/kestlang_module.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "winsys/kernel/modules/export_thunk.h"

namespace ordano::resources {

extern const unsigned char kestlang_resources[];
extern const std::size_t kestlang_resources_size;

namespace {

using winsys::modules::exported;
using winsys::modules::ModuleDefinition;
using winsys::modules::ModuleKind;
using winsys::modules::ModuleName;

// The name is a template argument because `exported` needs it at compile time; each library thus
// gets an export tied to its own module name.
template <ModuleName Name>
ModuleDefinition language_library(std::string file_name, std::string description) {
    ModuleDefinition definition;
    definition.name = std::string(Name.view());
    definition.file_name = std::move(file_name);
    definition.kind = ModuleKind::library;
    definition.description = std::move(description);
    definition.resources = {kestlang_resources, kestlang_resources_size};
    // CHANGEICON (3) and CHANGEICONBOX join with the change-icon dialog.
    definition.exports = {exported<Name, &GETLANGUAGE>(2, "GETLANGUAGE")};
    return definition;
}

} // namespace

// Takes no arguments and gives the same code whichever of the two libraries is asked; both export
// it as number 2.
WORD WINAPI GETLANGUAGE() { return kLanguageCode; }

ModuleDefinition kestlang_definition(std::string_view name) {
    // The comparison is exact, so "kestlang" in lower case is not found and ends in the abort
    // below.
    if (name == "KESTLANG") return language_library<"KESTLANG">("KESTLANG.DLL", "Language library");
    if (name == "KILANG")
        return language_library<"KILANG">("KILANG.DLL", "Language library of the installer");
    // The length is passed along because a string_view need not end in a NUL.
    std::fprintf(stderr, "kestlang_definition: no language library is called %.*s\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

} // namespace ordano::resources
