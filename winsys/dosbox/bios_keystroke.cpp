#include "winsys/dosbox/bios_keystroke.h"

#include <optional>
#include <string_view>

#include "winsys/base/charset/code_pages.h"

namespace winsys::dosbox {

namespace {

struct ExtendedKey {
    TerminalKey key;
    KeyModifiers modifiers;
    int function_number = 0;
};

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};

std::optional<ExtendedKey> extended_key(std::uint8_t scan) {
    // Function keys: F1-F10, then the Shift, Ctrl and Alt rows; F11 and F12 apart.
    if (scan >= 0x3B && scan <= 0x44) return ExtendedKey{TerminalKey::function, kNone, scan - 0x3B + 1};
    if (scan >= 0x54 && scan <= 0x5D) return ExtendedKey{TerminalKey::function, kShift, scan - 0x54 + 1};
    if (scan >= 0x5E && scan <= 0x67) return ExtendedKey{TerminalKey::function, kCtrl, scan - 0x5E + 1};
    if (scan >= 0x68 && scan <= 0x71) return ExtendedKey{TerminalKey::function, kAlt, scan - 0x68 + 1};
    if (scan >= 0x85 && scan <= 0x8C) {
        constexpr KeyModifiers rows[] = {kNone, kShift, kCtrl, kAlt};
        return ExtendedKey{TerminalKey::function, rows[(scan - 0x85) / 2], 11 + (scan - 0x85) % 2};
    }
    switch (scan) {
    case 0x47: return ExtendedKey{TerminalKey::home, kNone};
    case 0x48: return ExtendedKey{TerminalKey::up, kNone};
    case 0x49: return ExtendedKey{TerminalKey::page_up, kNone};
    case 0x4B: return ExtendedKey{TerminalKey::left, kNone};
    case 0x4D: return ExtendedKey{TerminalKey::right, kNone};
    case 0x4F: return ExtendedKey{TerminalKey::end, kNone};
    case 0x50: return ExtendedKey{TerminalKey::down, kNone};
    case 0x51: return ExtendedKey{TerminalKey::page_down, kNone};
    case 0x52: return ExtendedKey{TerminalKey::insert, kNone};
    case 0x53: return ExtendedKey{TerminalKey::del, kNone};
    case 0x73: return ExtendedKey{TerminalKey::left, kCtrl};
    case 0x74: return ExtendedKey{TerminalKey::right, kCtrl};
    case 0x75: return ExtendedKey{TerminalKey::end, kCtrl};
    case 0x76: return ExtendedKey{TerminalKey::page_down, kCtrl};
    case 0x77: return ExtendedKey{TerminalKey::home, kCtrl};
    case 0x84: return ExtendedKey{TerminalKey::page_up, kCtrl};
    case 0x8D: return ExtendedKey{TerminalKey::up, kCtrl};
    case 0x91: return ExtendedKey{TerminalKey::down, kCtrl};
    case 0x92: return ExtendedKey{TerminalKey::insert, kCtrl};
    case 0x93: return ExtendedKey{TerminalKey::del, kCtrl};
    case 0x0F: return ExtendedKey{TerminalKey::tab, kShift};
    default: return std::nullopt;
    }
}

// Alt with a letter or digit key gives its scan code and no character.
std::optional<char32_t> alt_character(std::uint8_t scan) {
    constexpr std::string_view top = "qwertyuiop", middle = "asdfghjkl", bottom = "zxcvbnm", digits = "1234567890";
    if (scan >= 0x10 && scan < 0x10 + top.size()) return top[scan - 0x10];
    if (scan >= 0x1E && scan < 0x1E + middle.size()) return middle[scan - 0x1E];
    if (scan >= 0x2C && scan < 0x2C + bottom.size()) return bottom[scan - 0x2C];
    if (scan >= 0x78 && scan < 0x78 + digits.size()) return digits[scan - 0x78];
    return std::nullopt;
}

} // namespace

bool type_bios_keystroke(TerminalScreen& screen, std::uint8_t scan, std::uint8_t character) {
    if (character != 0 && character != 0xE0) {
        switch (character) {
        case 0x0D: screen.type_key(TerminalKey::enter, kNone); return true;
        case 0x1B: screen.type_key(TerminalKey::escape, kNone); return true;
        case 0x09: screen.type_key(TerminalKey::tab, kNone); return true;
        case 0x08: screen.type_key(TerminalKey::backspace, kNone); return true;
        default: break;
        }
        // A control character (Ctrl with a letter) goes as the byte it is.
        if (character < 0x20) {
            const char byte = static_cast<char>(character);
            screen.type_raw(std::string_view(&byte, 1));
            return true;
        }
        screen.type_character(charset::oem_to_unicode(character), kNone);
        return true;
    }
    if (const auto key = extended_key(scan)) {
        screen.type_key(key->key, key->modifiers, key->function_number);
        return true;
    }
    if (const auto letter = alt_character(scan)) {
        screen.type_character(*letter, kAlt);
        return true;
    }
    return false;
}

} // namespace winsys::dosbox
