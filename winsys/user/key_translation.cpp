/*
 * Turns a virtual key and the modifier state into the single byte it types, or nothing. The tests
 * run in a fixed order: letters, keys with Ctrl held, digits, the numeric pad, named keys and last
 * a punctuation table; the first group that applies decides.
 */
#include "winsys/user/key_translation.h"

#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::user {

namespace {

struct Punctuation {
    WORD vk;
    char plain;
    char shifted;
};

constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

} // namespace

std::optional<BYTE> character_for_key(WORD vk, KeyModifiers m) {
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl wins over Shift and Caps Lock: Ctrl+C gives 67 - 65 + 1 = 3.
        if (m.control) return static_cast<BYTE>(vk - 'A' + 1);
        // Shift and Caps Lock cancel out, so 'A' with both or with neither gives 'a'.
        return static_cast<BYTE>(m.shift != m.caps_lock ? vk : vk + ('a' - 'A'));
    }
    // Has to stay ahead of the digit and punctuation tests, so that Ctrl+1 types nothing instead
    // of '1'.
    if (m.control) {
        if (vk == VK_RETURN) return static_cast<BYTE>('\n');
        if (vk == VK_BACK) return static_cast<BYTE>(0x7F);
        if (vk == VK_ESCAPE) return static_cast<BYTE>(0x1B);
        return std::nullopt;
    }
    if (vk >= '0' && vk <= '9') {
        static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
        // The string is indexed by the digit: '2' with Shift picks index 2, '@'.
        return static_cast<BYTE>(m.shift ? kShiftedDigits[vk - '0'] : vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<BYTE>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
    case VK_SPACE: return static_cast<BYTE>(' ');
    case VK_RETURN: return static_cast<BYTE>('\r');
    case VK_BACK: return static_cast<BYTE>(8);
    case VK_TAB: return static_cast<BYTE>(9);
    case VK_ESCAPE: return static_cast<BYTE>(0x1B);
    case VK_MULTIPLY: return static_cast<BYTE>('*');
    case VK_ADD: return static_cast<BYTE>('+');
    case VK_SUBTRACT: return static_cast<BYTE>('-');
    case VK_DECIMAL: return static_cast<BYTE>('.');
    case VK_DIVIDE: return static_cast<BYTE>('/');
    default: break;
    }
    for (const Punctuation& p : kPunctuation)
        if (p.vk == vk) return static_cast<BYTE>(m.shift ? p.shifted : p.plain);
    return std::nullopt;
}

} // namespace winsys::user
