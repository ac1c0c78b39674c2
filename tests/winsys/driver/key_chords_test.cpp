/*
 * Checks how text turns into key chords, each made of modifier keys and one virtual key. The first
 * test parses the key names that scripts use, the second looks up the keys for typing single
 * characters. Whole chords are compared, so an extra or missing modifier fails like a wrong key.
 */
#include "winsys/driver/key_chords.h"

#include <gtest/gtest.h>

#include "winsys/display/virtual_keys.h"
#include "winsys/kernel/resources/resource_constants.h"

namespace winsys::driver {
namespace {

TEST(KeyChords, NamesFromTheScriptsBecomeModifiersAndAKey) {
    struct Case {
        const char* text;
        KeyChord chord;
    };
    // Letters and digits use their ASCII codes as virtual keys, capitals for letters, so "alt+f"
    // expects 'F'.
    const Case cases[] = {
        {"F1", {{}, VK_F1}},
        {"f12", {{}, VK_F12}},
        {"enter", {{}, VK_RETURN}},
        {"ctrl+Insert", {{VK_CONTROL}, VK_INSERT}},
        {"alt+f", {{VK_MENU}, 'F'}},
        {"shift+F5", {{VK_SHIFT}, VK_F5}},
        {"ctrl+shift+Del", {{VK_CONTROL, VK_SHIFT}, VK_DELETE}},
        {"ctrl+/", {{VK_CONTROL}, VK_OEM_2}},
        {"7", {{}, '7'}},
    };
    for (const auto& c : cases) {
        auto chord = parse_key_chord(c.text);
        ASSERT_TRUE(chord.ok()) << c.text << ": " << chord.error();
        EXPECT_EQ(*chord, c.chord) << c.text;
    }
    // Refused are function keys outside F1 to F12, a missing key, an unknown modifier and a
    // modifier after the key.
    for (const char* bad : {"F13", "F0", "ctrl+", "+", "hyper+x", "x+ctrl", "ctrl++", ""}) {
        EXPECT_FALSE(parse_key_chord(bad).ok()) << bad;
    }
    // Two blanks separate chords like one and add no empty chord.
    auto several = parse_key_chords("alt+f  x");
    ASSERT_TRUE(several.ok());
    EXPECT_EQ(several->size(), 2u);
}

TEST(KeyChords, TypingUsesShiftForCapitalsAndUpperSymbolsAndRefusesTheRest) {
    EXPECT_EQ(*chord_for_character('a'), (KeyChord{{}, 'A'}));
    EXPECT_EQ(*chord_for_character('A'), (KeyChord{{VK_SHIFT}, 'A'}));
    EXPECT_EQ(*chord_for_character('!'), (KeyChord{{VK_SHIFT}, '1'}));
    EXPECT_EQ(*chord_for_character(':'), (KeyChord{{VK_SHIFT}, VK_OEM_1}));
    EXPECT_EQ(*chord_for_character(' '), (KeyChord{{}, VK_SPACE}));
    EXPECT_FALSE(chord_for_character('\xE9').ok()); // an accented letter has no key of its own
    EXPECT_FALSE(chord_for_character('\x01').ok());
}

} // namespace
} // namespace winsys::driver
