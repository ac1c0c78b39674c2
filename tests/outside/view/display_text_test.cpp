#include "outside/view/display_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ordano::outside::view {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(DisplayText, TabsGoToEveryEighthColumnAndControlsShowAsADot) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"a\tb", "a       b"},
        {"12345678\tx", "12345678        x"},
        {"\t", "        "},
        {std::string("a\x01"
                     "b\x7F",
                     4),
         std::string("a\xB7"
                     "b\xB7")},
        {"\xE9t\xE9", "\xE9t\xE9"}, // ANSI letters stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand_line(bytes_of(c.line)), c.shown) << c.line;
    EXPECT_EQ(column_of(bytes_of("a\tb"), 2), 8u);
    EXPECT_EQ(column_of(bytes_of("a\tb"), 1), 1u);
}

TEST(DisplayText, HexRowsShowOffsetBytesAndPrintableText) {
    const std::string hello("Hello, world\r\n\0\xFF", 16);
    EXPECT_EQ(hex_row(0x1A0, bytes_of(hello)),
              "000001A0  48 65 6C 6C 6F 2C 20 77  6F 72 6C 64 0D 0A 00 FF  Hello, world...\xFF");
    // A short last row keeps its text column where the full rows have it.
    EXPECT_EQ(hex_row(16, bytes_of("AB")), "00000010  41 42" + std::string(44, ' ') + " AB");
    EXPECT_EQ(hex_row(16, bytes_of("AB")).find("AB", 10), hex_text_column(0));
    EXPECT_EQ(hex_row(0, {}), "00000000" + std::string(52, ' '));
}

TEST(DisplayText, AllByteValuesInHex) {
    std::vector<std::uint8_t> all(256);
    for (int c = 0; c < 256; ++c)
        all[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    for (std::size_t row = 0; row < 16; ++row) {
        const std::string text =
            hex_row(static_cast<std::uint32_t>(row * 16), std::span(all).subspan(row * 16, 16));
        ASSERT_EQ(text.size(), kHexRowColumns);
        for (std::size_t i = 0; i < 16; ++i) {
            const unsigned c = static_cast<unsigned>(row * 16 + i);
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", c);
            EXPECT_EQ(text.substr(hex_column(i), 2), digits);
            const bool printable = c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
            EXPECT_EQ(text[hex_text_column(i)], printable ? static_cast<char>(c) : '.') << c;
        }
    }
}

TEST(DisplayText, BinaryTestLooksAtTheFirstFourKilobytes) {
    const struct {
        const char* what;
        std::string bytes;
        bool binary;
    } cases[] = {
        {"text", "plain text\r\n\twith tabs\f\x1A", false},
        {"empty", "", false},
        {"a zero byte", std::string("text\0text", 9), true},
        {"a tenth control bytes", std::string(9, 'a') + "\x01", false},
        {"more than a tenth", std::string(8, 'a') + "\x01\x02", true},
        {"a zero after 4 KB", std::string(4096, 'a') + std::string(1, '\0'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looks_binary(bytes_of(c.bytes)), c.binary) << c.what;
}

} // namespace
} // namespace ordano::outside::view
