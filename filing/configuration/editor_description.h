// The description of a type's editor from the editors table, written into
// a document's header as `editor_desc`.
#pragma once

#include <optional>
#include <string>

#include "filing/configuration/configuration_functions.h"

namespace ordano::filing {

// The editor's description (at most 40 characters), or nothing when no
// editor is set up for the type or the table cannot be read.
std::optional<std::string> editor_description(const ConfigurationFunctions& functions, const TypeKey& key);

} // namespace ordano::filing
