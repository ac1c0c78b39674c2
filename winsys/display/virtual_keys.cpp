/*
 * Translates physical keys into virtual keys and set-1 scan codes, and finds a key again from its
 * virtual key. Both lookups scan the same constant table from the front and return the first
 * match, or nullopt if there is none. Physical keys appear once each, but some virtual keys appear
 * twice, so the order of the entries decides what the reverse lookup returns.
 */
#include "winsys/display/virtual_keys.h"

#include <array>

namespace winsys::display {

namespace {

using K = PhysicalKey;

// Each entry holds physical key, virtual key, scan code and the extended flag. The flag is part of
// the key's identity, because scan codes are shared: 0x47 is Home with it and keypad 7 without,
// and 0x1C is keypad Enter or the main Enter. Codes do not always follow the key order either: F10
// is 0x44, but 0x45 and 0x46 belong to Num Lock and Scroll Lock, and F11 is 0x57. Keypad digits
// map to their VK_NUMPAD codes whatever the state of Num Lock.
constexpr std::array kKeys{
    KeyMapping{K::a, 'A', 0x1E, false}, KeyMapping{K::b, 'B', 0x30, false}, KeyMapping{K::c, 'C', 0x2E, false},
    KeyMapping{K::d, 'D', 0x20, false}, KeyMapping{K::e, 'E', 0x12, false}, KeyMapping{K::f, 'F', 0x21, false},
    KeyMapping{K::g, 'G', 0x22, false}, KeyMapping{K::h, 'H', 0x23, false}, KeyMapping{K::i, 'I', 0x17, false},
    KeyMapping{K::j, 'J', 0x24, false}, KeyMapping{K::k, 'K', 0x25, false}, KeyMapping{K::l, 'L', 0x26, false},
    KeyMapping{K::m, 'M', 0x32, false}, KeyMapping{K::n, 'N', 0x31, false}, KeyMapping{K::o, 'O', 0x18, false},
    KeyMapping{K::p, 'P', 0x19, false}, KeyMapping{K::q, 'Q', 0x10, false}, KeyMapping{K::r, 'R', 0x13, false},
    KeyMapping{K::s, 'S', 0x1F, false}, KeyMapping{K::t, 'T', 0x14, false}, KeyMapping{K::u, 'U', 0x16, false},
    KeyMapping{K::v, 'V', 0x2F, false}, KeyMapping{K::w, 'W', 0x11, false}, KeyMapping{K::x, 'X', 0x2D, false},
    KeyMapping{K::y, 'Y', 0x15, false}, KeyMapping{K::z, 'Z', 0x2C, false},
    KeyMapping{K::digit1, '1', 0x02, false}, KeyMapping{K::digit2, '2', 0x03, false},
    KeyMapping{K::digit3, '3', 0x04, false}, KeyMapping{K::digit4, '4', 0x05, false},
    KeyMapping{K::digit5, '5', 0x06, false}, KeyMapping{K::digit6, '6', 0x07, false},
    KeyMapping{K::digit7, '7', 0x08, false}, KeyMapping{K::digit8, '8', 0x09, false},
    KeyMapping{K::digit9, '9', 0x0A, false}, KeyMapping{K::digit0, '0', 0x0B, false},
    KeyMapping{K::enter, VK_RETURN, 0x1C, false}, KeyMapping{K::escape, VK_ESCAPE, 0x01, false},
    KeyMapping{K::backspace, VK_BACK, 0x0E, false}, KeyMapping{K::tab, VK_TAB, 0x0F, false},
    KeyMapping{K::space, VK_SPACE, 0x39, false},
    KeyMapping{K::minus, VK_OEM_MINUS, 0x0C, false}, KeyMapping{K::equals, VK_OEM_PLUS, 0x0D, false},
    KeyMapping{K::left_bracket, VK_OEM_4, 0x1A, false}, KeyMapping{K::right_bracket, VK_OEM_6, 0x1B, false},
    KeyMapping{K::backslash, VK_OEM_5, 0x2B, false}, KeyMapping{K::semicolon, VK_OEM_1, 0x27, false},
    KeyMapping{K::apostrophe, VK_OEM_7, 0x28, false}, KeyMapping{K::grave, VK_OEM_3, 0x29, false},
    KeyMapping{K::comma, VK_OEM_COMMA, 0x33, false}, KeyMapping{K::period, VK_OEM_PERIOD, 0x34, false},
    KeyMapping{K::slash, VK_OEM_2, 0x35, false}, KeyMapping{K::caps_lock, VK_CAPITAL, 0x3A, false},
    KeyMapping{K::f1, VK_F1, 0x3B, false}, KeyMapping{K::f2, VK_F2, 0x3C, false},
    KeyMapping{K::f3, VK_F3, 0x3D, false}, KeyMapping{K::f4, VK_F4, 0x3E, false},
    KeyMapping{K::f5, VK_F5, 0x3F, false}, KeyMapping{K::f6, VK_F6, 0x40, false},
    KeyMapping{K::f7, VK_F7, 0x41, false}, KeyMapping{K::f8, VK_F8, 0x42, false},
    KeyMapping{K::f9, VK_F9, 0x43, false}, KeyMapping{K::f10, VK_F10, 0x44, false},
    KeyMapping{K::f11, VK_F11, 0x57, false}, KeyMapping{K::f12, VK_F12, 0x58, false},
    KeyMapping{K::insert, VK_INSERT, 0x52, true}, KeyMapping{K::home, VK_HOME, 0x47, true},
    KeyMapping{K::page_up, VK_PRIOR, 0x49, true}, KeyMapping{K::delete_key, VK_DELETE, 0x53, true},
    KeyMapping{K::end, VK_END, 0x4F, true}, KeyMapping{K::page_down, VK_NEXT, 0x51, true},
    KeyMapping{K::right, VK_RIGHT, 0x4D, true}, KeyMapping{K::left, VK_LEFT, 0x4B, true},
    KeyMapping{K::down, VK_DOWN, 0x50, true}, KeyMapping{K::up, VK_UP, 0x48, true},
    KeyMapping{K::num_lock, VK_NUMLOCK, 0x45, false}, KeyMapping{K::scroll_lock, VK_SCROLL, 0x46, false},
    KeyMapping{K::pause, VK_PAUSE, 0x45, true},
    KeyMapping{K::keypad_divide, VK_DIVIDE, 0x35, true}, KeyMapping{K::keypad_multiply, VK_MULTIPLY, 0x37, false},
    KeyMapping{K::keypad_minus, VK_SUBTRACT, 0x4A, false}, KeyMapping{K::keypad_plus, VK_ADD, 0x4E, false},
    KeyMapping{K::keypad_enter, VK_RETURN, 0x1C, true},
    KeyMapping{K::keypad1, VK_NUMPAD1, 0x4F, false}, KeyMapping{K::keypad2, VK_NUMPAD2, 0x50, false},
    KeyMapping{K::keypad3, VK_NUMPAD3, 0x51, false}, KeyMapping{K::keypad4, VK_NUMPAD4, 0x4B, false},
    KeyMapping{K::keypad5, VK_NUMPAD5, 0x4C, false}, KeyMapping{K::keypad6, VK_NUMPAD6, 0x4D, false},
    KeyMapping{K::keypad7, VK_NUMPAD7, 0x47, false}, KeyMapping{K::keypad8, VK_NUMPAD8, 0x48, false},
    KeyMapping{K::keypad9, VK_NUMPAD9, 0x49, false}, KeyMapping{K::keypad0, VK_NUMPAD0, 0x52, false},
    KeyMapping{K::keypad_period, VK_DECIMAL, 0x53, false},
    KeyMapping{K::left_control, VK_CONTROL, 0x1D, false}, KeyMapping{K::left_shift, VK_SHIFT, 0x2A, false},
    KeyMapping{K::left_alt, VK_MENU, 0x38, false}, KeyMapping{K::right_control, VK_CONTROL, 0x1D, true},
    KeyMapping{K::right_shift, VK_SHIFT, 0x36, false}, KeyMapping{K::right_alt, VK_MENU, 0x38, true},
};

} // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const KeyMapping> key_table() { return kKeys; }

// A linear scan is enough for a table this small, and it leaves the entries free of any order by
// PhysicalKey.
std::optional<KeyMapping> map_key(PhysicalKey key) {
    for (const KeyMapping& mapping : kKeys)
        if (mapping.key == key) return mapping;
    return std::nullopt;
}

// Where two keys share a virtual key, the earlier entry wins: VK_RETURN gives the main Enter, and
// VK_SHIFT, VK_CONTROL and VK_MENU give the left-hand keys, so VK_CONTROL yields 0x1D without the
// extended flag. Keep those entries ahead of their twins. Letters are found by their capital only,
// as virtual keys are not characters: 'A' finds the A key, while 'a' is 0x61, the value of
// VK_NUMPAD1, and finds keypad 1.
std::optional<KeyMapping> key_for_virtual_key(UINT virtual_key) {
    for (const KeyMapping& mapping : kKeys)
        if (mapping.virtual_key == virtual_key) return mapping;
    return std::nullopt;
}

} // namespace winsys::display
