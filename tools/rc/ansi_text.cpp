#include "tools/rc/ansi_text.h"

#include "winsys/kernel/charset/code_pages.h"

namespace ordano::rc {

DecodedChar decode_utf8(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

std::optional<std::uint8_t> ansi_byte_of(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return std::nullopt;
    if (code < 0x80) return static_cast<std::uint8_t>(code);
    for (int b = 0x80; b <= 0xFF; ++b)
        if (winsys::charset::ansi_to_unicode(static_cast<std::uint8_t>(b)) == code)
            return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

} // namespace ordano::rc
