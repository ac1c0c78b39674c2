/*
 * Checks how profile results are fitted into a caller's buffer and how a value's text becomes an
 * integer. The copy cases compare the returned count, the stored bytes with their NULs, and a
 * guard byte behind the stated size, so that both short and excess writes show up.
 */
#include "winsys/kernel/profiles/profile_buffers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace winsys::profiles {
namespace {

// A buffer with a guard byte after `size`, to catch writes past the end.
struct GuardedBuffer {
    // The guard is the byte at index size, so size must stay below the 80 bytes of the array.
    explicit GuardedBuffer(int size) : size(size) { bytes.fill('#'); }
    std::string content(int count) const { return std::string(bytes.data(), count); }
    bool guard_intact() const { return bytes[static_cast<std::size_t>(size)] == '#'; }
    int size;
    std::array<char, 80> bytes;
};

TEST(ProfileBuffers, StringIsTruncatedToFitWithItsNul) {
    struct Case {
        const char* text;
        int size;
        int copied;
        std::string stored; // including the NUL
    };
    // The count is the smaller of the text length and size - 1: NO_LOGIN has 8 characters, so size
    // 9 holds it whole and size 8 returns 7.
    const Case cases[] = {
        {"NO_LOGIN", 67, 8, std::string("NO_LOGIN\0", 9)},
        {"NO_LOGIN", 9, 8, std::string("NO_LOGIN\0", 9)},
        {"NO_LOGIN", 8, 7, std::string("NO_LOGI\0", 8)},
        {"NO_LOGIN", 1, 0, std::string("\0", 1)},
        {"", 5, 0, std::string("\0", 1)},
    };
    for (const Case& c : cases) {
        GuardedBuffer buffer(c.size);
        EXPECT_EQ(copy_profile_string(c.text, buffer.bytes.data(), c.size), c.copied) << c.size;
        EXPECT_EQ(buffer.content(static_cast<int>(c.stored.size())), c.stored) << c.size;
        EXPECT_TRUE(buffer.guard_intact()) << c.size;
    }
}

TEST(ProfileBuffers, NothingIsWrittenIntoAnEmptyBuffer) {
    // With size 0 the guard is the first byte, so even a lone NUL would be noticed.
    GuardedBuffer buffer(0);
    EXPECT_EQ(copy_profile_string("abc", buffer.bytes.data(), 0), 0);
    EXPECT_EQ(copy_profile_list({"abc"}, buffer.bytes.data(), 0), 0);
    EXPECT_EQ(copy_profile_string("abc", buffer.bytes.data(), -4), 0);
    EXPECT_EQ(buffer.bytes[0], '#');
    EXPECT_EQ(copy_profile_string("abc", nullptr, 10), 0);
}

TEST(ProfileBuffers, ListEndsWithADoubleNulEvenWhenCut) {
    const std::vector<std::string_view> users = {"ann", "bob"};
    struct Case {
        int size;
        int returned;
        std::string stored;
    };
    // The whole list needs 9 bytes: 8 for the names with their NULs and one to close it. When it
    // does not fit, size - 2 bytes are copied and two NULs follow, so size 8 returns 6 and keeps
    // "bo" of bob. Size 1 has room for a single NUL.
    const Case cases[] = {
        {20, 8, std::string("ann\0bob\0\0", 9)},
        {9, 8, std::string("ann\0bob\0\0", 9)},
        {8, 6, std::string("ann\0bo\0\0", 8)},
        {6, 4, std::string("ann\0\0\0", 6)},
        {5, 3, std::string("ann\0\0", 5)},
        {2, 0, std::string("\0\0", 2)},
        {1, 0, std::string("\0", 1)},
    };
    for (const Case& c : cases) {
        GuardedBuffer buffer(c.size);
        EXPECT_EQ(copy_profile_list(users, buffer.bytes.data(), c.size), c.returned) << c.size;
        EXPECT_EQ(buffer.content(static_cast<int>(c.stored.size())), c.stored) << c.size;
        EXPECT_TRUE(buffer.guard_intact()) << c.size;
    }
    GuardedBuffer empty(10);
    EXPECT_EQ(copy_profile_list({}, empty.bytes.data(), 10), 0);
    EXPECT_EQ(empty.content(2), std::string("\0\0", 2));
}

TEST(ProfileBuffers, IntegerFromLeadingDigits) {
    struct Case {
        const char* value;
        std::optional<std::int32_t> expected;
    };
    // Reading stops at the first character that is not a digit, so 0x10 gives 0. Results are
    // clamped to the range -32768 to 65535, and text with no digit after at most one sign gives no
    // value.
    const Case cases[] = {
        {"75", 75},         {"0", 0},           {"-12", -12},       {"+7", 7},
        {"12abc", 12},      {"007", 7},         {"1 2", 1},         {"65535", 65535},
        {"99999999999", 65535}, {"-99999999", -32768},
        {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
        {"0x10", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_profile_int(c.value), c.expected) << c.value;
}

} // namespace
} // namespace winsys::profiles
