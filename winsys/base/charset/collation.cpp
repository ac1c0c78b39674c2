/*
 * Orders ANSI text in one pass over both strings, using a table of three weights per byte that is
 * built on first use from the letter classes and the case map. The first primary difference
 * decides at once; accent and case differences are only remembered and consulted after the lengths
 * have tied.
 */
#include "winsys/base/charset/collation.h"

#include <array>
#include <cstdint>

#include "winsys/base/charset/char_classes.h"
#include "winsys/base/charset/code_pages.h"

namespace winsys::charset {

namespace {

// The base letter (a-z) of a small ANSI letter.
char base_letter(std::uint8_t small) {
    if (small >= 'a' && small <= 'z') return static_cast<char>(small);
    switch (small) {
    case 0xAA: return 'a'; // feminine ordinal
    case 0xBA: return 'o'; // masculine ordinal
    case 0xB5: return 'm'; // micro
    case 0x83: return 'f'; // f hook
    case 0x9A: return 's'; // s caron
    case 0x9C: return 'o'; // oe
    case 0x9E: return 'z'; // z caron
    case 0xDF: return 's'; // sharp s
    case 0xE7: return 'c';
    case 0xF0: return 'd'; // eth
    case 0xF1: return 'n';
    case 0xFE: return 't'; // thorn
    case 0xFD: case 0xFF: return 'y';
    default: break;
    }
    // The ae ligature, E6h, is covered here and sorts as a plain a.
    if (small >= 0xE0 && small <= 0xE6) return 'a';
    if (small >= 0xE8 && small <= 0xEB) return 'e';
    if (small >= 0xEC && small <= 0xEF) return 'i';
    if ((small >= 0xF2 && small <= 0xF6) || small == 0xF8) return 'o';
    if (small >= 0xF9 && small <= 0xFC) return 'u';
    return 'z'; // not reached for letters of the set
}

// Only letters get secondary and tertiary weights. Digits and symbols keep 0 there, since their
// primary weights already differ from each other.
struct Weights {
    std::array<std::uint16_t, 256> primary{};
    std::array<std::uint8_t, 256> secondary{};
    std::array<std::uint8_t, 256> tertiary{};
};

// Symbols keep their byte as weight (1-255), digits follow at 0x100, letters
// at 0x200; the three weights together name each byte uniquely.
Weights make_weights() {
    Weights weights;
    for (int value = 0; value < 256; ++value) {
        auto byte = static_cast<std::uint8_t>(value);
        if (is_ansi_alpha(byte)) {
            std::uint8_t small = ansi_lower(byte);
            // Capital A diaeresis, C4h, folds to E4h with base 'a': its weights are 200h, E4h and
            // 1. Plain 'a' has 200h, 61h and 0, so the two differ in accent and case but not in
            // the primary weight.
            weights.primary[byte] = static_cast<std::uint16_t>(0x200 + (base_letter(small) - 'a'));
            weights.secondary[byte] = small;
            weights.tertiary[byte] = small != byte ? 1 : 0;
        } else if (byte >= '0' && byte <= '9') {
            weights.primary[byte] = static_cast<std::uint16_t>(0x100 + (byte - '0'));
        } else {
            weights.primary[byte] = byte;
        }
    }
    return weights;
}

const Weights& weights() {
    static const Weights table = make_weights();
    return table;
}

int sign(int value) { return (value > 0) - (value < 0); }

} // namespace

int compare_ansi(std::string_view a, std::string_view b, Case mode) {
    const Weights& w = weights();
    int secondary = 0;
    int tertiary = 0;
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        auto x = static_cast<std::uint8_t>(a[i]);
        auto y = static_cast<std::uint8_t>(b[i]);
        if (x == y) continue;
        // Returning here overrides any accent or case difference noted earlier in the text.
        if (w.primary[x] != w.primary[y]) return w.primary[x] < w.primary[y] ? -1 : 1;
        // Only the leftmost difference counts, so a value once set is kept.
        if (secondary == 0) secondary = sign(w.secondary[x] - w.secondary[y]);
        if (tertiary == 0) tertiary = sign(w.tertiary[x] - w.tertiary[y]);
    }
    // Length ranks above accents: "Äb" sorts before "abc", although its first letter alone would
    // sort after 'a'.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    if (secondary != 0) return secondary;
    return mode == Case::sensitive ? tertiary : 0;
}

} // namespace winsys::charset
