// The keys a script names ("ctrl+Insert", "alt+f", "shift+F5", "enter") and
// the key presses that type a text on the US layout the keyboard table has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace winsys::driver {

// Held modifiers (in the order pressed) and the key struck while they are held.
struct KeyChord {
    std::vector<UINT> modifiers;
    UINT key = 0;

    bool operator==(const KeyChord&) const = default;
};

// One chord ("ctrl+shift+F5"); names compare without regard to case.
Result<KeyChord, std::string> parse_key_chord(std::string_view text);
// Chords separated by blanks ("alt+f x").
Result<std::vector<KeyChord>, std::string> parse_key_chords(std::string_view text);

// The chord that types one character (shift for capitals and the upper
// symbols); an error for a character no key of the layout gives.
Result<KeyChord, std::string> chord_for_character(char c);

} // namespace winsys::driver
