/*
 * Folds resource names to upper case so that plain member-wise comparison ignores case, then finds
 * duplicates as neighbours after a sort.
 */
#include "winsys/kernel/resources/resource_key.h"

#include <algorithm>

#include "winsys/base/charset/code_pages.h"

namespace winsys::resources {

FoldedName fold(const ResourceName& name) {
    FoldedName out;
    if (name.is_id()) {
        out.id = name.id();
        return out;
    }
    // Set even for empty text, so a name never equals a number.
    out.is_name = true;
    out.folded.reserve(name.name().size());
    for (char c : name.name())
        out.folded.push_back(static_cast<char>(charset::ansi_upper(static_cast<std::uint8_t>(c))));
    return out;
}

bool has_duplicates(std::vector<ResourceKey>& keys) {
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

} // namespace winsys::resources
