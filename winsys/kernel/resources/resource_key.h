// A case-folded (type, id) key, for finding duplicates in one sort.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "winsys/kernel/resources/resource_name.h"

namespace winsys::resources {

struct FoldedName {
    bool is_name = false;
    WORD id = 0;
    std::string folded;

    auto operator<=>(const FoldedName&) const = default;
};

FoldedName fold(const ResourceName& name);

struct ResourceKey {
    FoldedName type;
    FoldedName name;

    auto operator<=>(const ResourceKey&) const = default;
};

// True when two of the keys are equal; sorts them.
bool has_duplicates(std::vector<ResourceKey>& keys);

} // namespace winsys::resources
