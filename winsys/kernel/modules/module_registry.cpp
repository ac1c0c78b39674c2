/*
 * Checks, normalises and stores module definitions under their upper-case names, and finds them by
 * folding the wanted name the same way. Each definition has its own heap allocation, so pointers
 * handed out stay valid while later modules are added.
 */
#include "winsys/kernel/modules/module_registry.h"

#include "winsys/kernel/modules/module_name.h"

namespace winsys::modules {

Status<RegistryError> ModuleRegistry::add(ModuleDefinition definition) {
    if (definition.name.empty() ||
        (definition.kind == ModuleKind::program && definition.win_main == nullptr))
        return fail(RegistryError::bad_definition);
    definition.name = upper_name(definition.name);
    // Follows the folding, so a library "kestconf" without a file name gets "KESTCONF.DLL".
    if (definition.file_name.empty())
        definition.file_name =
            definition.name + (definition.kind == ModuleKind::program ? ".EXE" : ".DLL");
    // A copy, because the emplace below moves the definition away.
    std::string key = definition.name;
    if (modules_.contains(key)) return fail(RegistryError::duplicate_name);
    modules_.emplace(std::move(key), std::make_unique<const ModuleDefinition>(std::move(definition)));
    return {};
}

const ModuleDefinition* ModuleRegistry::find(std::string_view module_name) const {
    const auto found = modules_.find(upper_name(module_name));
    return found == modules_.end() ? nullptr : found->second.get();
}

std::vector<const ModuleDefinition*> ModuleRegistry::all() const {
    std::vector<const ModuleDefinition*> out;
    out.reserve(modules_.size());
    for (const auto& [name, definition] : modules_) out.push_back(definition.get());
    return out;
}

} // namespace winsys::modules
