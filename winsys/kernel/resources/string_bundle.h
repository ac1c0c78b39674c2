// String tables are stored as bundles of 16 strings: string n lives in the
// RT_STRING resource n / 16 + 1, at slot n % 16. An empty slot is no string.
//
// Record: 16 x (u16 length, ANSI bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

inline constexpr std::size_t kStringsPerBundle = 16;

struct StringBundle {
    std::array<std::string, kStringsPerBundle> texts;
};

constexpr WORD bundle_of_string(WORD id) { return static_cast<WORD>(id / kStringsPerBundle + 1); }
constexpr std::size_t slot_of_string(WORD id) { return id % kStringsPerBundle; }

std::vector<std::uint8_t> encode_string_bundle(const StringBundle& bundle);
Result<StringBundle, FormatError> decode_string_bundle(std::span<const std::uint8_t> record);

} // namespace winsys::resources
