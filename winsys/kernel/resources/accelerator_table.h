// An accelerator table: keys that send commands.
//
// Record: u16 entry count, then each entry: u16 flags (FVIRTKEY, FSHIFT,
// FCONTROL, FALT, FNOINVERT), u16 key (virtual key or ANSI character code),
// u16 command id.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

struct Accelerator {
    BYTE flags = 0;
    WORD key = 0;
    WORD command = 0;

    bool operator==(const Accelerator&) const = default;
};

struct AcceleratorTable {
    std::vector<Accelerator> entries;
};

std::vector<std::uint8_t> encode_accelerators(const AcceleratorTable& table);
Result<AcceleratorTable, FormatError> decode_accelerators(std::span<const std::uint8_t> record);

} // namespace winsys::resources
