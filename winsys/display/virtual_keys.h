// The keyboard as the platform sees it: each physical key's virtual key and
// set-1 scan code (US layout). Letters and digits are their upper-case
// ASCII codes; the punctuation keys carry the platform's OEM key values.
#pragma once

#include <optional>
#include <span>

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/win16_types.h"

constexpr UINT VK_OEM_1 = 0xBA;      // ;:
constexpr UINT VK_OEM_PLUS = 0xBB;   // =+
constexpr UINT VK_OEM_COMMA = 0xBC;  // ,<
constexpr UINT VK_OEM_MINUS = 0xBD;  // -_
constexpr UINT VK_OEM_PERIOD = 0xBE; // .>
constexpr UINT VK_OEM_2 = 0xBF;      // /?
constexpr UINT VK_OEM_3 = 0xC0;      // `~
constexpr UINT VK_OEM_4 = 0xDB;      // [{
constexpr UINT VK_OEM_5 = 0xDC;      // backslash |
constexpr UINT VK_OEM_6 = 0xDD;      // ]}
constexpr UINT VK_OEM_7 = 0xDE;      // '"

namespace winsys::display {

// Physical keys, named independently of any toolkit.
enum class PhysicalKey {
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0,
    enter, escape, backspace, tab, space,
    minus, equals, left_bracket, right_bracket, backslash, semicolon, apostrophe, grave, comma, period, slash,
    caps_lock,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    insert, home, page_up, delete_key, end, page_down, right, left, down, up,
    num_lock, scroll_lock, pause,
    keypad_divide, keypad_multiply, keypad_minus, keypad_plus, keypad_enter,
    keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9, keypad0, keypad_period,
    left_control, left_shift, left_alt, right_control, right_shift, right_alt,
};

struct KeyMapping {
    PhysicalKey key;
    UINT virtual_key;
    WORD scan_code;
    bool extended;
};

std::span<const KeyMapping> key_table();
std::optional<KeyMapping> map_key(PhysicalKey key);
// The mapping of a virtual key (the first key that gives it), for the driver's typing.
std::optional<KeyMapping> key_for_virtual_key(UINT virtual_key);

} // namespace winsys::display
