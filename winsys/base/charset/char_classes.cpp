/*
 * Answers whether a byte is a letter, a digit or one case or the other by indexing two 256-entry
 * tables, one for each character set. Both tables are worked out by the compiler from the Unicode
 * tables. Case has no table here: the two case tests ask ansi_lower whether folding changes the
 * byte, so they stay in step with the case maps.
 */
#include "winsys/base/charset/char_classes.h"

#include <array>

#include "winsys/base/charset/code_page_tables.h"
#include "winsys/base/charset/code_pages.h"

namespace winsys::charset {

namespace {

// Letter-ness of the Unicode values the two tables hold (nothing beyond them).
constexpr bool is_letter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    // The multiplication and division signs sit in the middle of the accented letters and have to
    // be cut out.
    if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
    switch (c) {
    case 0xAA: case 0xB5: case 0xBA:         // ordinal indicators, micro
    case 0x131:                              // dotless i
    case 0x152: case 0x153:                  // OE
    case 0x160: case 0x161:                  // S caron
    case 0x178:                              // Y diaeresis
    case 0x17D: case 0x17E:                  // Z caron
    case 0x192:                              // f hook
        return true;
    default:
        return false;
    }
}

constexpr std::array<bool, 256> letters_of(const std::array<char16_t, 256>& table) {
    std::array<bool, 256> letters{};
    for (int b = 0; b < 256; ++b) letters[b] = is_letter(table[b]);
    return letters;
}

constexpr auto kAnsiLetters = letters_of(tables::kAnsiToUnicode);
constexpr auto kOemLetters = letters_of(tables::kOemToUnicode);

} // namespace

bool is_ansi_alpha(std::uint8_t byte) { return kAnsiLetters[byte]; }
bool is_ansi_alnum(std::uint8_t byte) { return is_ansi_alpha(byte) || (byte >= '0' && byte <= '9'); }
// 'A' folds to 'a', so it is a capital; sharp s folds to itself, so it falls to the test below.
bool is_ansi_upper(std::uint8_t byte) { return is_ansi_alpha(byte) && ansi_lower(byte) != byte; }
bool is_ansi_lower(std::uint8_t byte) { return is_ansi_alpha(byte) && ansi_lower(byte) == byte; }
bool is_oem_letter(std::uint8_t byte) { return kOemLetters[byte]; }

} // namespace winsys::charset
