#include "winsys/base/charset/code_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace winsys::charset {
namespace {

std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }

TEST(CodePages, EveryCharacterSharedByBothSetsRoundTrips) {
    int shared = 0;
    for (int b = 0; b < 256; ++b) {
        std::uint8_t ansi = oem_to_ansi(byte(b));
        if (ansi == '_' && b != '_') continue;
        ++shared;
        EXPECT_EQ(ansi_to_oem(ansi), b) << "OEM byte " << b;
        EXPECT_EQ(ansi_to_unicode(ansi), oem_to_unicode(byte(b))) << "OEM byte " << b;
    }
    // ASCII plus the Latin-1 letters and signs both sets hold.
    EXPECT_GT(shared, 200);
}

TEST(CodePages, AccentedLettersConvertToTheirOemBytes) {
    struct Case {
        int ansi;
        int oem;
    };
    for (auto [ansi, oem] : {Case{0xC4, 0x8E}, Case{0xE4, 0x84}, Case{0xD6, 0x99}, Case{0xFC, 0x81},
                             Case{0xDF, 0xE1}, Case{0xB5, 0xE6}, Case{0xE9, 0x82}, Case{0xFF, 0x98}}) {
        EXPECT_EQ(ansi_to_oem(byte(ansi)), oem) << ansi;
        EXPECT_EQ(oem_to_ansi(byte(oem)), ansi) << oem;
    }
    // No counterpart: the euro sign, OEM box drawing.
    EXPECT_EQ(ansi_to_oem(0x80), '_');
    EXPECT_EQ(oem_to_ansi(0xC4), '_');
}

// DOS paths are upper-cased in the ANSI set and then converted: that must not
// turn a letter that has an OEM form into "_".
TEST(CodePages, UpperCasingBeforeConversionKeepsEveryLetter) {
    for (int b = 0; b < 256; ++b) {
        if (ansi_to_oem(byte(b)) == '_') continue;
        EXPECT_NE(ansi_to_oem(ansi_upper(byte(b))), '_') << "ANSI byte " << b;
    }
    EXPECT_EQ(ansi_to_oem(0x9F), 0x98); // capital Y diaeresis takes the small OEM one
}

TEST(CodePages, CaseMappingPairsUpWithinEachSet) {
    EXPECT_EQ(ansi_upper(0xE4), 0xC4);
    EXPECT_EQ(ansi_lower(0xC4), 0xE4);
    EXPECT_EQ(ansi_upper(0xDF), 0xDF); // sharp s has no capital
    EXPECT_EQ(ansi_upper('q'), 'Q');
    EXPECT_EQ(oem_upper(0x84), 0x8E);
    EXPECT_EQ(oem_lower(0x9A), 0x81);
    for (int b = 0; b < 256; ++b) {
        std::uint8_t small = ansi_lower(byte(b));
        if (small != b) {
            EXPECT_EQ(ansi_upper(small), b) << "ANSI byte " << b;
        }
        small = oem_lower(byte(b));
        if (small != b) {
            EXPECT_EQ(oem_upper(small), b) << "OEM byte " << b;
        }
    }
}

TEST(CodePages, Utf8FormOfEveryOemByteReadsBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    auto back = utf8_to_oem(oem_to_utf8(all));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(CodePages, Utf8WithoutAnOemFormIsRefused) {
    for (const char* text : {"\xC3", "\xC0\x80", "\xE2\x82\xAC" /* euro */, "\xF0\x9F\x98\x80", "a\x80"})
        EXPECT_FALSE(utf8_to_oem(text)) << text;
}

} // namespace
} // namespace winsys::charset
