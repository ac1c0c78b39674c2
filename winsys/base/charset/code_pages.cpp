/*
 * Converts, case-folds and looks up characters through tables computed at compile time from the
 * two byte-to-Unicode tables. Byte-to-byte questions are answered by the ByteMaps of the set the
 * byte belongs to, Unicode-to-byte questions by a reverse map. The UTF-8 functions sit on top: one
 * direction goes byte, Unicode value, UTF-8, and the other decodes one character at a time and
 * looks up its byte. Nothing changes at run time, so the calls may come in any order.
 */
#include "winsys/base/charset/code_pages.h"

#include <array>

#include "winsys/base/charset/code_page_tables.h"

namespace winsys::charset {

namespace {

using Table = std::array<char16_t, 256>;

constexpr char16_t unicode_upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    // Without the F7h exception the division sign would turn into the multiplication sign, D7h.
    // Sharp s, DFh, lies just below the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    switch (c) {
    case 0xFF: return 0x178;  // ÿ
    case 0x161: return 0x160; // š
    case 0x153: return 0x152; // œ
    case 0x17E: return 0x17D; // ž
    // This mapping has no way back: 'I' lowers to the ordinary 'i', so a dotless i that is raised
    // and then lowered comes out dotted.
    case 0x131: return u'I';  // dotless i
    default: return c;
    }
}

constexpr char16_t unicode_lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
    switch (c) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return c;
    }
}

// Scans from byte 0 up, so the lowest byte wins if a character stands in the table twice.
constexpr std::optional<std::uint8_t> find_byte(const Table& table, char16_t c) {
    for (int b = 0; b < 256; ++b)
        if (table[b] == c) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

// Per-byte maps, built once at compile time from the Unicode tables.
struct ByteMaps {
    std::array<std::uint8_t, 256> to_other{};
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
};

// Fills the maps for the set `own`, with `other` as the target of conversion. Each byte goes
// through its Unicode value, because the same letter usually has different bytes in the two sets.
constexpr ByteMaps make_maps(const Table& own, const Table& other) {
    ByteMaps maps;
    for (int b = 0; b < 256; ++b) {
        char16_t c = own[b];
        // A capital the other set lacks takes its small letter's counterpart,
        // so upper-casing a name before conversion never loses a letter
        // (ANSI Y-diaeresis becomes the OEM small one).
        auto counterpart = find_byte(other, c);
        if (!counterpart) counterpart = find_byte(other, unicode_lower(c));
        maps.to_other[b] = counterpart.value_or(static_cast<std::uint8_t>('_'));
        // Falling back to the byte itself keeps case mapping inside the set: OEM small y diaeresis
        // has no capital there and maps to itself.
        maps.upper[b] = find_byte(own, unicode_upper(c)).value_or(static_cast<std::uint8_t>(b));
        maps.lower[b] = find_byte(own, unicode_lower(c)).value_or(static_cast<std::uint8_t>(b));
    }
    return maps;
}

constexpr ByteMaps kAnsi = make_maps(tables::kAnsiToUnicode, tables::kOemToUnicode);
constexpr ByteMaps kOem = make_maps(tables::kOemToUnicode, tables::kAnsiToUnicode);

// Needs no four-byte form, since a char16_t ends at FFFFh. U+00E9 takes the middle branch: C0h | 3
// gives C3h and 80h | 29h gives A9h.
void append_utf8(std::string& out, char16_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char16_t ansi_to_unicode(std::uint8_t byte) { return tables::kAnsiToUnicode[byte]; }
char16_t oem_to_unicode(std::uint8_t byte) { return tables::kOemToUnicode[byte]; }
std::uint8_t ansi_to_oem(std::uint8_t byte) { return kAnsi.to_other[byte]; }
std::uint8_t oem_to_ansi(std::uint8_t byte) { return kOem.to_other[byte]; }
std::uint8_t ansi_upper(std::uint8_t byte) { return kAnsi.upper[byte]; }
std::uint8_t ansi_lower(std::uint8_t byte) { return kAnsi.lower[byte]; }
std::uint8_t oem_upper(std::uint8_t byte) { return kOem.upper[byte]; }
std::uint8_t oem_lower(std::uint8_t byte) { return kOem.lower[byte]; }

std::string oem_to_utf8(std::string_view oem) {
    std::string out;
    out.reserve(oem.size());
    for (char c : oem) append_utf8(out, oem_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

namespace {

// Reverse maps from Unicode to the bytes of a set; every character of both
// sets lies below U+2600.
using ReverseMap = std::array<std::int16_t, 0x2600>;

// Marks gaps with -1 because 0 is a valid byte, which is why the entries are wider than a byte. A
// table value of 2600h or more would index past the array and stop the compilation.
constexpr ReverseMap make_reverse(const Table& table) {
    ReverseMap map{};
    map.fill(-1);
    for (int b = 0; b < 256; ++b) map[table[b]] = static_cast<std::int16_t>(b);
    return map;
}

constexpr ReverseMap kAnsiFromUnicode = make_reverse(tables::kAnsiToUnicode);
constexpr ReverseMap kOemFromUnicode = make_reverse(tables::kOemToUnicode);

std::optional<std::uint8_t> reverse_lookup(const ReverseMap& map, char32_t code) {
    // The range test must come first, as `code` may be any 32-bit value.
    if (code >= map.size() || map[code] < 0) return std::nullopt;
    return static_cast<std::uint8_t>(map[code]);
}

} // namespace

std::optional<std::uint8_t> unicode_to_ansi(char32_t code) { return reverse_lookup(kAnsiFromUnicode, code); }
std::optional<std::uint8_t> unicode_to_oem(char32_t code) { return reverse_lookup(kOemFromUnicode, code); }

DecodedChar decode_utf8(std::string_view text) {
    if (text.empty()) return {};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    // The smallest code that needs this many bytes; a lower result means the character was written
    // longer than necessary.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        // Reached by a continuation byte without a lead (80h-BFh) and by F8h-FFh.
        return {};
    }
    // A character cut off at the end of the text is refused before its absent bytes are read.
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2h 82h ACh goes 2h, 82h, 20ACh.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// Converts all or nothing: one bad or unmapped character discards what was built so far.
std::optional<std::string> utf8_to_oem(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        DecodedChar c = decode_utf8(utf8);
        // This check also keeps the loop finite, because removing a prefix of length 0 would never
        // shorten the text.
        if (c.length == 0) return std::nullopt;
        auto byte = unicode_to_oem(c.code);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
        utf8.remove_prefix(c.length);
    }
    return out;
}

} // namespace winsys::charset
