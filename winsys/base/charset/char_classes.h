// Letter and case classes of the two character sets, byte by byte.
#pragma once

#include <cstdint>

namespace winsys::charset {

// Letters of the ANSI set: A-Z, a-z, the accented letters 192-214, 216-246 and
// 248-255, and the few others the set holds (S and Z with caron, OE, Y with
// diaeresis, f-hook, the ordinal indicators, micro).
bool is_ansi_alpha(std::uint8_t byte);
bool is_ansi_alnum(std::uint8_t byte);
// Every letter is one or the other; a letter without a capital form
// (sharp s, micro) counts as small.
bool is_ansi_upper(std::uint8_t byte);
bool is_ansi_lower(std::uint8_t byte);

// Letters of the OEM set: A-Z, a-z and the bytes whose character is a letter
// (among them 80h-A7h except the pound and multiplication signs, E1h, E6h).
bool is_oem_letter(std::uint8_t byte);

} // namespace winsys::charset
