// What the parser makes of a script, before the blob is laid out: encoded
// records with the line each came from, for the checks across statements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winsys/kernel/resources/resource_name.h"

namespace ordano::rc {

using winsys::resources::ResourceName;

struct ScriptResource {
    ResourceName type;
    ResourceName name;
    std::vector<std::uint8_t> data;
    int line = 0;
};

struct ScriptAlias {
    ResourceName type;
    std::string name;
    std::uint16_t id = 0;
    int line = 0;
};

struct ScriptString {
    std::uint16_t id = 0;
    std::string text;
    int line = 0;
};

// An icon that a dialog's control shows: it must be one of the script's own,
// as the control loads it from the dialog's module.
struct IconReference {
    ResourceName icon;
    ResourceName dialog;
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptResource> resources;
    std::vector<ScriptAlias> aliases;
    std::vector<ScriptString> strings;
    std::vector<IconReference> icon_references;
};

} // namespace ordano::rc
