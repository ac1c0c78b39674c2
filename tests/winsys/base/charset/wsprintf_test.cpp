/*
 * Checks the formatted output of wsprintf and wvsprintf: the accepted conversions, and the limit
 * of 1024 bytes with the NUL. Most patterns go through a helper that also compares the returned
 * count with the length of the text. The limit is checked on a buffer larger than the limit,
 * filled with '#'.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "winsys/base/charset/string_api.h"

namespace {

// Formats through wsprintf and checks that the count matches the text.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Larger than the 1024 bytes that one call may write.
    char buffer[1100];
    int length = wsprintf(buffer, pattern, args...);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer))) << pattern;
    return buffer;
}

// Gives wvsprintf a real argument list; the small buffer suits short results only.
std::string through_va_list(const char* pattern, ...) {
    char buffer[64];
    va_list args;
    va_start(args, pattern);
    wvsprintf(buffer, pattern, args);
    va_end(args);
    return buffer;
}

TEST(Wsprintf, FormatsTheConversionsThePlatformHad) {
    struct Case {
        std::string got;
        const char* expected;
    };
    const INT minus_one = -1;
    const WORD big_word = 0xFFFE;
    const LONG big_long = 100000;
    const DWORD big_dword = 0xDEADBEEF;
    for (const auto& [got, expected] : {
             // Without "l" a number is cut to 16 bits: 70000 - 65536 = 4464, and -1 read as
             // unsigned is 65535. %c keeps the low byte, so 0x1FF gives 0xFF. An unknown
             // conversion takes no argument, which leaves "x" for the %ls after it.
             Case{format(" #%d", 3), " #3"},
             Case{format("c%d.*", 12), "c12.*"},
             Case{format("c%d%s", 7, ".TXT"), "c7.TXT"},
             Case{format("%i|%d", -32768, minus_one), "-32768|-1"},
             Case{format("%u %x %X", minus_one, minus_one, big_word), "65535 ffff FFFE"},
             Case{format("%d", 70000), "4464"}, // an int is 16 bits without "l"
             Case{format("%ld %li %lu", big_long, -big_long, big_dword), "100000 -100000 3735928559"},
             Case{format("%lx %lX", big_dword, big_dword), "deadbeef DEADBEEF"},
             Case{format("%c%c%c", 'O', 'K', 0x1FF), "OK\xFF"},
             Case{format("100%%"), "100%"},
             Case{format("[%5d|%-5d|%05d|%-05d]", 42, 42, -42, 7), "[   42|42   |-0042|7    ]"},
             Case{format("[%.3d|%6.3d|%#x|%#X|%#x|%#06x]", 5, -5, 255, 255, 0, 10),
                  "[005|  -005|0xff|0XFF|0|0x000a]"},
             Case{format("[%s|%6s|%-6s|%.2s|%4.1s]", "abc", "abc", "abc", "abc", "abc"),
                  "[abc|   abc|abc   |ab|   a]"},
             Case{format("[%s]", static_cast<const char*>(nullptr)), "[]"},
             Case{format("[%q|%-3q|%ls]", "x"), "[%q|%-3q|x]"}, // unknown: copied, no argument
             Case{format("tail %"), "tail %"},
             Case{format("tail %-0"), "tail %-0"},
             Case{through_va_list("%s=%d/%lu", "n", 9, big_dword), "n=9/3735928559"},
         }) {
        EXPECT_EQ(got, expected);
    }
}

TEST(Wsprintf, OutputStopsAt1024BytesWithTheNul) {
    std::string long_text(3000, 'x');
    char buffer[1200];
    std::memset(buffer, '#', sizeof buffer);
    // The text alone fills the 1023 characters, so nothing of the number appears.
    EXPECT_EQ(wsprintf(buffer, "%s%d", long_text.c_str(), 5), 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], '#');
    EXPECT_EQ(std::string(buffer), std::string(1023, 'x'));

    std::memset(buffer, '#', sizeof buffer);
    // Padding obeys the limit too: "ab" and 1021 blanks fill the output, and the digit is cut off.
    EXPECT_EQ(wsprintf(buffer, "ab%99999d", 1), 1023);
    EXPECT_EQ(buffer[1024], '#');
    EXPECT_EQ(buffer[1022], ' ');

    std::memset(buffer, '#', sizeof buffer);
    std::string long_format(1500, 'y');
    // Plain text in the pattern is cut at the same place as inserted text.
    EXPECT_EQ(wsprintf(buffer, long_format.c_str()), 1023);
    EXPECT_EQ(buffer[1024], '#');
}

} // namespace
