/*
 * Turns down 0x00-0x1F and 0x7F-0x9F itself, and leaves other characters to the code page lookup.
 */
#include "tools/rc/ansi_text.h"

#include "winsys/base/charset/code_pages.h"

namespace ordano::rc {

std::optional<std::uint8_t> ansi_byte_of(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return std::nullopt;
    return winsys::charset::unicode_to_ansi(code);
}

} // namespace ordano::rc
