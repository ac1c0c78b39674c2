// The keys a script names ("ctrl+Insert", "alt+f", "shift+F5", "enter") and
// the key presses that type a text on the US layout the keyboard table has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace winsys::driver {

// Held modifiers (in the order pressed) and the keys struck, one after
// another, while they are held.
struct KeyChord {
    std::vector<UINT> modifiers;
    std::vector<UINT> keys;

    bool operator==(const KeyChord&) const = default;
};

// One chord ("ctrl+shift+F5"); names compare without regard to case.
Result<KeyChord, std::string> parse_key_chord(std::string_view text);
// Chords separated by blanks ("alt+f x").
Result<std::vector<KeyChord>, std::string> parse_key_chords(std::string_view text);

// The chord that types one character (shift for capitals and the upper
// symbols); an error naming the character when no key of the layout gives it.
Result<KeyChord, std::string> chord_for_character(char32_t c);

// The chords that type a UTF-8 text, one per character; an error naming the
// first character that cannot be typed, or the first bytes that are not UTF-8.
Result<std::vector<KeyChord>, std::string> chords_for_text(std::string_view utf8);

// A character as an error message names it: "é" (U+00E9), "\t" (U+0009).
std::string describe_character(char32_t c);

} // namespace winsys::driver
