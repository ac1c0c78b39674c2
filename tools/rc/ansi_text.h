// The script is UTF-8; its texts are stored in the ANSI set (code page 1252).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "winsys/base/charset/code_pages.h"

namespace ordano::rc {

using winsys::charset::decode_utf8;
using winsys::charset::DecodedChar;

// The ANSI byte for a character; nullopt when the set lacks it. Control
// characters have no printable form in a script, so they are refused too.
std::optional<std::uint8_t> ansi_byte_of(char32_t code);

} // namespace ordano::rc
