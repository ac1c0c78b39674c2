/*
 * Looks up a module's exports by ordinal or by name with a linear search, where the first match
 * wins, and gathers the fields its stub file needs.
 */
#include "winsys/kernel/modules/module_definition.h"

#include "winsys/kernel/modules/module_name.h"

#include <algorithm>

namespace winsys::modules {

const ExportEntry* ModuleDefinition::find_export(WORD ordinal) const {
    const auto found = std::find_if(exports.begin(), exports.end(),
                                    [&](const ExportEntry& e) { return e.ordinal == ordinal; });
    return found == exports.end() ? nullptr : &*found;
}

const ExportEntry* ModuleDefinition::find_export(std::string_view wanted) const {
    // Exports by ordinal only have an empty name, so an empty request would otherwise match the
    // first of them.
    if (wanted.empty()) return nullptr;
    const auto found = std::find_if(exports.begin(), exports.end(), [&](const ExportEntry& e) {
        return names_equal(e.name, wanted);
    });
    return found == exports.end() ? nullptr : &*found;
}

NeStubInfo ModuleDefinition::stub_info() const {
    return NeStubInfo{name, kind, description};
}

} // namespace winsys::modules
