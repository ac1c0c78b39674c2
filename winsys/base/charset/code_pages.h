// The machine's two character sets, ANSI (code page 1252) and OEM (code page
// 850), byte by byte: their Unicode values, conversion between them, case
// mapping, and the UTF-8 form that DOS names take on the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace winsys::charset {

char16_t ansi_to_unicode(std::uint8_t byte);
char16_t oem_to_unicode(std::uint8_t byte);

// Conversion between the sets. A character without a counterpart becomes '_',
// except a capital whose small letter has one: it takes that (ANSI 9Fh gives
// OEM 98h), so a name upper-cased before conversion keeps every letter.
std::uint8_t ansi_to_oem(std::uint8_t byte);
std::uint8_t oem_to_ansi(std::uint8_t byte);

// Case mapping within one set; accented letters fold too. A letter whose other
// case the set lacks (ANSI ß, OEM ÿ upper) stays as it is.
std::uint8_t ansi_upper(std::uint8_t byte);
std::uint8_t ansi_lower(std::uint8_t byte);
std::uint8_t oem_upper(std::uint8_t byte);
std::uint8_t oem_lower(std::uint8_t byte);

// The byte of a Unicode character in one set; nullopt when the set lacks it.
std::optional<std::uint8_t> unicode_to_ansi(char32_t code);
std::optional<std::uint8_t> unicode_to_oem(char32_t code);

// One UTF-8 character at the start of `text`: its code and the bytes it took;
// a length of 0 when the bytes there are not UTF-8 (or `text` is empty).
struct DecodedChar {
    char32_t code = 0;
    std::size_t length = 0;
};
DecodedChar decode_utf8(std::string_view text);

// DOS names on the host are the UTF-8 form of their OEM bytes.
std::string oem_to_utf8(std::string_view oem);
// nullopt when the text is not UTF-8 or holds a character the OEM set lacks.
std::optional<std::string> utf8_to_oem(std::string_view utf8);

} // namespace winsys::charset
