/*
 * Exercises the ANSI string calls on small local buffers: conversion between the ANSI and OEM
 * sets, case folding, character classes, stepping, and bounded copying. No state passes from one
 * test to another. Characters outside ASCII are written as hex escapes, so the expected bytes do
 * not depend on the encoding of the source. Where a length matters, the buffer is first filled
 * with '#', so a byte written too far shows up.
 */
#include "winsys/base/charset/string_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

char ch(int value) { return static_cast<char>(value); }

TEST(StringApi, AnsiToOemAndBackConvertInPlace) {
    char text[] = "M\xFC"
                  "ller \xC4rger \x80";
    ASSERT_TRUE(AnsiToOem(text, text));
    // The byte 0x80 has no OEM counterpart and becomes an underscore; the loss is lasting, so the
    // way back yields the underscore too.
    EXPECT_STREQ(text, "M\x81"
                       "ller \x8Erger _");
    ASSERT_TRUE(OemToAnsi(text, text));
    EXPECT_STREQ(text, "M\xFC"
                       "ller \xC4rger _");
    EXPECT_FALSE(AnsiToOem(nullptr, text));
}

TEST(StringApi, BufferConversionsTouchExactlyTheGivenLength) {
    char oem[] = "\x84\x94\0\x81XY";
    char ansi[sizeof oem];
    std::memset(ansi, '#', sizeof ansi);
    OemToAnsiBuff(oem, ansi, 4); // past the NUL, not beyond the length
    // The text holds a NUL, so both strings are built with an explicit length; the fifth byte must
    // still be the filler.
    EXPECT_EQ(std::string(ansi, 5), std::string("\xE4\xF6\0\xFC#", 5));
    AnsiToOemBuff(ansi, ansi, 4);
    EXPECT_EQ(std::string(ansi, 4), std::string(oem, 4));
    // The first byte is still 0x84 from the step before; a conversion that ignored the zero length
    // would turn it into 0xE4.
    OemToAnsiBuff(oem, ansi, 0);
    EXPECT_EQ(ansi[0], oem[0]);
}

TEST(StringApi, UpperAndLowerFoldAccentedLetters) {
    // The literal is broken before the "e" because a hex escape takes in each hex digit that
    // follows it.
    char text[] = "stra\xDF"
                  "e \xE4\xF6\xFC \xFF 1.";
    EXPECT_EQ(AnsiUpper(text), text);
    // 0xDF has no capital and stays; 0xFF goes to 0x9F, not to 0xDF as subtracting 0x20 would
    // give.
    EXPECT_STREQ(text, "STRA\xDF"
                       "E \xC4\xD6\xDC \x9F 1.");
    EXPECT_EQ(AnsiLower(text), text);
    EXPECT_STREQ(text, "stra\xDF"
                       "e \xE4\xF6\xFC \xFF 1.");

    // The length decides here, not the NUL in the middle, so "cd" behind it is folded as well.
    char buffer[] = "ab\0cd";
    EXPECT_EQ(AnsiUpperBuff(buffer, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), std::string("AB\0CD", 5));
    EXPECT_EQ(AnsiLowerBuff(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 5), std::string("ab\0CD", 5));
}

TEST(StringApi, UpperAndLowerOfASingleCharacterInTheLowWord) {
    // A pointer value this small is taken as a character code, and the folded code comes back in
    // the same form.
    auto character = [](int c) { return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c)); };
    EXPECT_EQ(AnsiUpper(character('a')), character('A'));
    EXPECT_EQ(AnsiUpper(character(0xE9)), character(0xC9));
    EXPECT_EQ(AnsiLower(character(0xC9)), character(0xE9));
    EXPECT_EQ(AnsiLower(character('7')), character('7'));
    EXPECT_EQ(AnsiLower(nullptr), nullptr);
}

TEST(StringApi, CharacterClassesFollowTheAnsiSet) {
    struct Case {
        int c;
        bool alpha, upper, lower;
    };
    for (auto [c, alpha, upper, lower] :
         {Case{'a', true, false, true}, Case{'Z', true, true, false},
          Case{'_', false, false, false}, Case{0xC0, true, true, false}, Case{0xD6, true, true, false},
          Case{0xD7, false, false, false} /* multiplication sign */, Case{0xD8, true, true, false},
          Case{0xDF, true, false, true}, Case{0xF6, true, false, true},
          Case{0xF7, false, false, false} /* division sign */, Case{0xF8, true, false, true},
          Case{0xFF, true, false, true}, Case{0x8A, true, true, false}, Case{0xA9, false, false, false},
          Case{0xBF, false, false, false}}) {
        EXPECT_EQ(IsCharAlpha(ch(c)) != 0, alpha) << c;
        EXPECT_EQ(IsCharUpper(ch(c)) != 0, upper) << c;
        EXPECT_EQ(IsCharLower(ch(c)) != 0, lower) << c;
        // The table holds no digits, so alphanumeric and alphabetic must agree here; digits follow
        // below.
        EXPECT_EQ(IsCharAlphaNumeric(ch(c)) != 0, alpha) << c;
    }
    EXPECT_FALSE(IsCharAlpha('5'));
    EXPECT_TRUE(IsCharAlphaNumeric('0'));
    EXPECT_TRUE(IsCharAlphaNumeric('9'));
    for (int c = 192; c <= 255; ++c)
        EXPECT_EQ(IsCharAlpha(ch(c)) != 0, c != 215 && c != 247) << c;
}

TEST(StringApi, AnsiNextAndPrevStopAtTheEnds) {
    const char text[] = "ab";
    EXPECT_EQ(AnsiNext(text), text + 1);
    // At the terminating NUL there is no step forward, so a loop cannot run past the end.
    EXPECT_EQ(AnsiNext(text + 2), text + 2);
    EXPECT_EQ(AnsiPrev(text, text + 2), text + 1);
    EXPECT_EQ(AnsiPrev(text, text), text);
}

TEST(StringApi, CopiesAndConcatenationStayInsideTheirLimits) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lstrcpyn(buffer, "abcdefgh", 4), buffer);
    // The limit counts the NUL: 4 gives three characters and the terminator, and the fifth byte
    // stays untouched.
    EXPECT_EQ(std::string(buffer, 5), std::string("abc\0#", 5));
    lstrcpyn(buffer, "xy", 8);
    EXPECT_STREQ(buffer, "xy");
    lstrcpyn(buffer, "zzz", 0); // no room at all: untouched
    EXPECT_STREQ(buffer, "xy");
    lstrcpyn(buffer, "zzz", 1);
    EXPECT_STREQ(buffer, "");

    EXPECT_EQ(lstrcpy(buffer, "ab"), buffer);
    EXPECT_EQ(lstrcat(buffer, "cd"), buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(lstrlen(buffer), 4);
    EXPECT_EQ(lstrlen(nullptr), 0);
    lstrcpy(buffer, buffer + 1); // overlapping
    EXPECT_STREQ(buffer, "bcd");
    // A null source counts as an empty string, so the old text is cleared.
    lstrcpy(buffer, nullptr);
    EXPECT_STREQ(buffer, "");
}

} // namespace
