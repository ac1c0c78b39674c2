// The script is UTF-8; its texts are stored in the ANSI set (code page 1252).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ordano::rc {

struct DecodedChar {
    char32_t code = 0;
    std::size_t length = 0; // bytes of UTF-8 taken; 0 when the bytes are not UTF-8
};

// One UTF-8 character at the start of `text` (not empty).
DecodedChar decode_utf8(std::string_view text);

// The ANSI byte for a character; nullopt when the set lacks it. Control
// characters have no printable form in a script, so they are refused too.
std::optional<std::uint8_t> ansi_byte_of(char32_t code);

} // namespace ordano::rc
