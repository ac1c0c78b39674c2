// The compiled-in modules the host offers, by module name. The host fills it
// once at start (a function that adds every module it has) and then only
// reads it.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/kernel/modules/module_definition.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::modules {

enum class RegistryError {
    duplicate_name, // a module of that name is already registered
    bad_definition, // no name, or a program without an entry
};

class ModuleRegistry {
  public:
    Status<RegistryError> add(ModuleDefinition definition);
    // Case-insensitive; null when the host has no such module.
    const ModuleDefinition* find(std::string_view module_name) const;
    std::vector<const ModuleDefinition*> all() const;

  private:
    std::map<std::string, std::unique_ptr<const ModuleDefinition>> modules_; // by upper-case name
};

} // namespace winsys::modules
