// Lays out a resource blob (see resource_format.h) from encoded records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/kernel/resources/resource_name.h"

namespace winsys::resources {

struct BlobResource {
    ResourceName type;
    ResourceName name;
    std::vector<std::uint8_t> data;
};

// A name of the module's name table: `name` stands for resource `id` of `type`.
struct BlobAlias {
    ResourceName type;
    std::string name;
    WORD id = 0;
};

// Refuses what the reader would refuse: duplicate keys, empty or overlong
// names, more entries or names than the directory can count.
Result<std::vector<std::uint8_t>, FormatError> write_blob(std::span<const BlobResource> resources,
                                                          std::span<const BlobAlias> aliases);

} // namespace winsys::resources
