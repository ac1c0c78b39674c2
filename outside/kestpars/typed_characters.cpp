#include "outside/kestpars/typed_characters.h"

#include <cctype>
#include <string_view>

namespace ordano::outside::kestpars {

BYTE scan_code_of(char c) {
    static constexpr std::string_view kLetters = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32"
                                                 "\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    // Each key's two characters, unshifted and shifted, in scan-code order of
    // the rows that carry symbols.
    struct SymbolKey {
        char plain, shifted;
        BYTE scan;
    };
    static constexpr SymbolKey kSymbols[] = {
        {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
        {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
        {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27},
        {'\'', '"', 0x28}, {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
        {'/', '?', 0x35},
    };
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalpha(u)) return static_cast<BYTE>(kLetters[std::toupper(u) - 'A']);
    for (const SymbolKey& key : kSymbols)
        if (c == key.plain || c == key.shifted) return key.scan;
    switch (u) {
    case ' ': return 0x39;
    case '\t': return 0x0F;
    case '\r': return 0x1C;
    case '\b': return 0x0E;
    case 0x1B: return 0x01;
    default: return kNoKey;
    }
}

} // namespace ordano::outside::kestpars
