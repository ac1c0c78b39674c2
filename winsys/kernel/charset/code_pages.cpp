/*
 * Converts single bytes between the ANSI and OEM sets, changes their case, and converts OEM
 * strings to and from UTF-8. Everything derives from the two byte-to-Unicode tables: make_maps
 * works out the byte maps at compile time by going through Unicode, so the public byte functions
 * are plain lookups. The two directions of the string conversion differ: oem_to_utf8 has a result
 * for every input, while utf8_to_oem gives nullopt as soon as one character does not fit.
 */
#include "winsys/kernel/charset/code_pages.h"

#include <array>

#include "winsys/kernel/charset/code_page_tables.h"

namespace winsys::charset {

namespace {

using Table = std::array<char16_t, 256>;

// Capitals lie 0x20 below their small letters in both ranges. 0xF7 is the division sign and must
// be left out, or it would become the multiplication sign 0xD7. The switch holds letters whose
// capital lies elsewhere.
constexpr char16_t unicode_upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    switch (c) {
    case 0xFF: return 0x178;  // ÿ
    case 0x161: return 0x160; // š
    case 0x153: return 0x152; // œ
    case 0x17E: return 0x17D; // ž
    case 0x131: return u'I';  // dotless i
    default: return c;
    }
}

// Undoes unicode_upper except for the dotless i: that becomes "I", which comes back as an ordinary
// "i".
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

// Where a table holds a character twice, the lowest byte wins.
constexpr std::optional<std::uint8_t> find_byte(const Table& table, char16_t c) {
    for (int b = 0; b < 256; ++b)
        if (table[b] == c) return static_cast<std::uint8_t>(b);
    return std::nullopt;
}

// Per-byte maps, built once at compile time from the Unicode tables.
struct ByteMaps {
    // The byte for the same character in the other set, or '_' where there is none; `upper` and
    // `lower` stay within the own set.
    std::array<std::uint8_t, 256> to_other{};
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
};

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
        // A letter whose other case is not in this set maps to itself, so changing case never
        // yields a placeholder.
        maps.upper[b] = find_byte(own, unicode_upper(c)).value_or(static_cast<std::uint8_t>(b));
        maps.lower[b] = find_byte(own, unicode_lower(c)).value_or(static_cast<std::uint8_t>(b));
    }
    return maps;
}

constexpr ByteMaps kAnsi = make_maps(tables::kAnsiToUnicode, tables::kOemToUnicode);
constexpr ByteMaps kOem = make_maps(tables::kOemToUnicode, tables::kAnsiToUnicode);

// A 16-bit value needs at most three bytes. 0xE9 takes the middle branch and gives C3 A9.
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

// A byte index cannot leave a table of 256 entries, so these lookups need no range check.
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
    // Only a first guess: a byte above 0x7F can grow to two or three.
    out.reserve(oem.size());
    for (char c : oem) append_utf8(out, oem_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::optional<std::string> utf8_to_oem(std::string_view utf8) {
    static constexpr auto reverse = [] {
        // Unicode values of the OEM set fit in 16 bits; index the ones below
        // 0x2600 (all of them) directly.
        std::array<std::int16_t, 0x2600> map{};
        // -1 marks characters the set lacks; 0 cannot, as it is a valid byte. The 16-bit entries
        // hold both -1 and 255.
        map.fill(-1);
        // An entry of 0x2600 or more would index outside the map, which stops the build, since
        // this runs at compile time.
        for (int b = 0; b < 256; ++b) map[tables::kOemToUnicode[b]] = static_cast<std::int16_t>(b);
        return map;
    }();
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<std::uint8_t>(utf8[i]);
        char32_t c;
        std::size_t length;
        if (lead < 0x80) {
            c = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            length = 3;
        } else {
            // Reached by a stray continuation byte and by the lead of a four-byte form, whose
            // characters lie beyond the map.
            return std::nullopt;
        }
        // Checked before the loop below reads on, so a sequence cut off at the end of the input is
        // refused.
        if (i + length > utf8.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 =
            // 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms are not UTF-8.
        if ((length == 2 && c < 0x80) || (length == 3 && c < 0x800)) return std::nullopt;
        // The size test must come first, as three-byte forms reach 0xFFFF and the map ends at
        // 0x25FF.
        if (c >= reverse.size() || reverse[c] < 0) return std::nullopt;
        out += static_cast<char>(reverse[c]);
        i += length;
    }
    return out;
}

} // namespace winsys::charset
