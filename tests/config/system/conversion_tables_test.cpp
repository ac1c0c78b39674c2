// The conversion tables of "convtab" through the SFFMT functions.
#include <gtest/gtest.h>

#include <array>

#include "tests/config/system/system_fixture.h"

namespace ordano::testing {
namespace {

// Writes small "convtab" files and reads them back through the DLL, which keeps a current entry
// between calls. first, next and find move that entry, and get copies its name, its 256-byte table
// or both, so a successful move has to come before get. The tests cover how numbers are parsed,
// how entries are separated and named, and what happens to the error code or when the file or the
// system directory is absent.
constexpr const char* kConvtab = "C:\\ORDANO\\CONVTAB";

class ConversionTables : public KestconfTest {
  protected:
    BOOL first() { return lib_.fn<&config::SFFMTFIRSTENTRY>(152)(); }
    BOOL next() { return lib_.fn<&config::SFFMTNEXTENTRY>(153)(); }
    BOOL find(const char* format) { return lib_.fn<&config::SFFMTENTRYFROMFORMAT>(151)(format); }
    // Either argument may be null when the caller wants only the other part.
    BOOL get(char* format, BYTE* table) { return lib_.fn<&config::SFFMTGETENTRY>(150)(format, table); }

    // Uses EXPECT because an ASSERT cannot return from a function that has a result. If find
    // fails, the table stays all zeros and the callers' comparisons fail too.
    std::array<BYTE, 256> table_of(const char* format) {
        std::array<BYTE, 256> table{};
        EXPECT_TRUE(find(format)) << format;
        EXPECT_TRUE(get(nullptr, table.data()));
        return table;
    }
};

// ASSERT leaves this helper at the first wrong byte, so one bad table gives one message instead of
// up to 256.
void expect_identity_from(const std::array<BYTE, 256>& table, int from) {
    for (int i = from; i < 256; ++i) ASSERT_EQ(table[i], i) << "byte " << i;
}

TEST_F(ConversionTables, NumbersFillTheTableInOrderAndTheRestIsTheIdentity) {
    write_file(kConvtab, "format=ASCII:table=65,66\n"
                         "format=Wrap:table=300;1  2,,x3\n"
                         "format=Plain\n"
                         "format=Long:table=" + [] {
                             std::string numbers;
                             for (int i = 0; i < 300; ++i) numbers += std::to_string(255 - i % 256) + ",";
                             return numbers;
                         }() + "\n");
    std::array<BYTE, 256> ascii = table_of("ASCII");
    EXPECT_EQ(ascii[0], 65);
    EXPECT_EQ(ascii[1], 66);
    expect_identity_from(ascii, 2);

    std::array<BYTE, 256> wrap = table_of("Wrap");
    // 300 is kept modulo 256, which is 44. The semicolon, the spaces, the doubled comma and the x
    // only separate numbers, so the line yields four and byte 4 is the first identity entry.
    EXPECT_EQ(wrap[0], 300 % 256);
    EXPECT_EQ(wrap[1], 1);
    EXPECT_EQ(wrap[2], 2);
    EXPECT_EQ(wrap[3], 3);
    expect_identity_from(wrap, 4);

    expect_identity_from(table_of("Plain"), 0);
    // Only the first 256 of 300 numbers count.
    std::array<BYTE, 256> reversed = table_of("Long");
    for (int i = 0; i < 256; ++i) ASSERT_EQ(reversed[i], 255 - i);
}

TEST_F(ConversionTables, StepsThroughTheEntriesAndFindsThemByName) {
    // The file mixes a comment, a blank line, an entry continued with a backslash and one that is
    // commented out; only three entries may come back.
    write_file(kConvtab, "# the formats of this office\n"
                         "format=First:table=1\n"
                         "\n"
                         "format=Second:\\\n"
                         "table=2,3\n"
                         "#format=Hidden:table=9\n"
                         "  format=Third : table=4\n");
    std::vector<std::string> formats;
    for (BOOL more = first(); more; more = next()) {
        char format[25];
        ASSERT_TRUE(get(format, nullptr));
        formats.emplace_back(format);
    }
    // Blanks before "format" are dropped, but the one before the colon belongs to the name.
    EXPECT_EQ(formats, (std::vector<std::string>{"First", "Second", "Third "}));
    char format[25];
    EXPECT_FALSE(get(format, nullptr)); // stepped past the end

    EXPECT_TRUE(find("Second"));
    std::array<BYTE, 256> table{};
    ASSERT_TRUE(get(format, table.data()));
    EXPECT_STREQ(format, "Second");
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 3);
    EXPECT_FALSE(find("second")); // names compare with case
    // The failed find has left no current entry, although "Second" was selected just before.
    EXPECT_FALSE(get(format, nullptr));
    EXPECT_FALSE(find("Hidden"));
}

TEST_F(ConversionTables, LoadingClearsTheErrorAndSetsNone) {
    write_file(kConvtab, "format=A:table=1\n");
    // A drive must be a letter, so this call fails and leaves 402 behind for the next step to
    // clear.
    EXPECT_FALSE(lib_.fn<&config::SFCORRECTDOSPATH>(87)("1:\\", FALSE));
    ASSERT_EQ(last_error(), 402);
    EXPECT_FALSE(find("Missing"));
    EXPECT_EQ(last_error(), 0);
}

TEST_F(ConversionTables, AMissingFileIsTriedAgainLater) {
    // The failure must not be remembered: the same call succeeds once the file exists.
    EXPECT_FALSE(first());
    write_file(kConvtab, "format=Late:table=1\n");
    EXPECT_TRUE(first());
}

TEST_F(ConversionTables, WithoutASystemDirectoryThereAreNone) {
    write_file(kConvtab, "format=A:table=1\n");
    // A null value deletes the key. The file is still on disk, so only the lost setting can make
    // the lookups fail.
    ASSERT_TRUE(WriteProfileString("ORDANO", "Directory", nullptr));
    EXPECT_FALSE(first());
    EXPECT_FALSE(find("A"));
}

} // namespace
} // namespace ordano::testing
