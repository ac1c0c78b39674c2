/*
 * Checks how key names in scripts, single characters and whole UTF-8 texts become KeyChord values,
 * each a list of held modifiers followed by a list of keys pressed. Names go through
 * parse_key_chord, or parse_key_chords for several in a row; typed text goes through
 * chords_for_text, whose chords match those chord_for_character gives for single characters. A
 * failed conversion yields an error text instead of a value.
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
    // A letter names its key, so "alt+f" expects 'F' without VK_SHIFT.
    const Case cases[] = {
        {"F1", {{}, {VK_F1}}},
        {"f12", {{}, {VK_F12}}},
        {"enter", {{}, {VK_RETURN}}},
        {"ctrl+Insert", {{VK_CONTROL}, {VK_INSERT}}},
        {"alt+f", {{VK_MENU}, {'F'}}},
        {"shift+F5", {{VK_SHIFT}, {VK_F5}}},
        {"ctrl+shift+Del", {{VK_CONTROL, VK_SHIFT}, {VK_DELETE}}},
        {"ctrl+/", {{VK_CONTROL}, {VK_OEM_2}}},
        {"7", {{}, {'7'}}},
    };
    for (const auto& c : cases) {
        auto chord = parse_key_chord(c.text);
        ASSERT_TRUE(chord.ok()) << c.text << ": " << chord.error();
        EXPECT_EQ(*chord, c.chord) << c.text;
    }
    // F0 and F13 sit just outside F1 to F12; the others lack a key, name an unknown modifier, or
    // put the modifier last.
    for (const char* bad : {"F13", "F0", "ctrl+", "+", "hyper+x", "x+ctrl", "ctrl++", ""}) {
        EXPECT_FALSE(parse_key_chord(bad).ok()) << bad;
    }
    // Two blanks separate like one: the result is two chords, with no empty one between.
    auto several = parse_key_chords("alt+f  x");
    ASSERT_TRUE(several.ok());
    EXPECT_EQ(several->size(), 2u);
}

TEST(KeyChords, TypingUsesShiftForCapitalsAndUpperSymbolsAndRefusesTheRest) {
    EXPECT_EQ(*chord_for_character('a'), (KeyChord{{}, {'A'}}));
    EXPECT_EQ(*chord_for_character('A'), (KeyChord{{VK_SHIFT}, {'A'}}));
    EXPECT_EQ(*chord_for_character('!'), (KeyChord{{VK_SHIFT}, {'1'}}));
    EXPECT_EQ(*chord_for_character(':'), (KeyChord{{VK_SHIFT}, {VK_OEM_1}}));
    EXPECT_EQ(*chord_for_character(' '), (KeyChord{{}, {VK_SPACE}}));
    EXPECT_FALSE(chord_for_character(0x01).ok());
    EXPECT_FALSE(chord_for_character(0x85).ok()); // a control character, though the ANSI set has a byte 0x85
}

// The machine's ANSI character for it, by its code on the numeric keypad with Alt held.
TEST(KeyChords, AnAnsiCharacterNoKeyGivesIsTypedAsItsCodeOnTheKeypad) {
    // The leading zero key makes Windows read an Alt code as ANSI. For example, 0xE9 is 233, typed
    // as 0, 2, 3, 3.
    const auto keypad = [](int a, int b, int c) {
        return KeyChord{{VK_MENU}, {VK_NUMPAD0, static_cast<UINT>(VK_NUMPAD0 + a), static_cast<UINT>(VK_NUMPAD0 + b),
                                    static_cast<UINT>(VK_NUMPAD0 + c)}};
    };
    EXPECT_EQ(*chord_for_character(0xE9), keypad(2, 3, 3));   // é
    EXPECT_EQ(*chord_for_character(0xDF), keypad(2, 2, 3));   // ß
    EXPECT_EQ(*chord_for_character(0x20AC), keypad(1, 2, 8)); // € is 0x80 in the ANSI set
    // The bytes C3 BC decode to U+00FC, which is 252, hence the digits 2, 5, 2.
    auto typed = chords_for_text("\xC3\xBC!");                // ü!
    ASSERT_TRUE(typed.ok()) << typed.error();
    EXPECT_EQ(*typed, (std::vector<KeyChord>{keypad(2, 5, 2), {{VK_SHIFT}, {'1'}}}));
}

TEST(KeyChords, ATextIsReadAsUtf8AndACharacterWithoutAKeyIsNamedItself) {
    auto typed = chords_for_text("aB!");
    ASSERT_TRUE(typed.ok()) << typed.error();
    EXPECT_EQ(*typed, (std::vector<KeyChord>{{{}, {'A'}}, {{VK_SHIFT}, {'B'}}, {{VK_SHIFT}, {'1'}}}));
    struct Case {
        const char* text;
        const char* error;
    };
    // Byte positions count from 1, and a cut-off sequence is reported at its lead byte.
    const Case cases[] = {
        {"ab\x01", "no key types the character U+0001"},
        {"x\xE4\xB8\xAD", "no key types the character \"\xE4\xB8\xAD\" (U+4E2D)"},
        {"ab\xE9", "the text is not UTF-8 at byte 3"}, // a Latin-1 byte, not UTF-8
        {"\xC3", "the text is not UTF-8 at byte 1"},
    };
    for (const auto& c : cases) {
        auto chords = chords_for_text(c.text);
        ASSERT_FALSE(chords.ok()) << c.text;
        EXPECT_EQ(chords.error(), c.error) << c.text;
    }
}

} // namespace
} // namespace winsys::driver
