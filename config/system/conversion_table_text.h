// The text form of a 256-byte character mapping: decimal numbers separated by
// any other characters, number k giving byte k (modulo 256); the bytes after
// the last number map to themselves.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

using ConversionTable = std::array<BYTE, 256>;

ConversionTable identity_table();
ConversionTable parse_conversion_table(std::string_view text);
// The 256 values in decimal, joined by ",".
std::string format_conversion_table(const ConversionTable& table);

} // namespace ordano::config
