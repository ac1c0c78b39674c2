// The command file that hands selected items to a service.
#include <array>
#include <cstring>

#include "config/command_file/command_line_format.h"
#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

constexpr const char* kPath = "C:\\USERS\\BOB\\KESTSRCH.CMD";

// Each array has one place more than its longest text for the terminator: 25 holds a name of 24
// characters.
struct ReadItem {
    BOOL result = FALSE;
    TypeKey key{};
    std::array<char, 25> name{};
    std::array<char, 13> dos_name{};
    std::array<char, 67> directory{};
    LONG location = 0;
    std::array<char, 25> extra{};
};

// One library function opens, reads and closes, and another opens, writes and closes. A path
// opens, item arguments carry one line, and a final TRUE closes, so the helpers here are the three
// uses of the same calls.
class CommandFile : public KestconfTest {
  protected:
    void SetUp() override {
        make_directory("C:\\USERS");
        make_directory(kBobDirectory);
    }
    BOOL open_for_reading(const char* path) {
        return lib_.fn<&SFSVREADSELECTEDOBJECT>(76)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    path, FALSE);
    }
    // The name starts out as a known word, so a test can tell a field the library left alone from
    // one it set to empty.
    ReadItem read_item() {
        ReadItem item;
        std::strcpy(item.name.data(), "untouched");
        item.result = lib_.fn<&SFSVREADSELECTEDOBJECT>(76)(&item.key, item.name.data(),
                                                           item.dos_name.data(), item.directory.data(),
                                                           &item.location, item.extra.data(), nullptr,
                                                           FALSE);
        return item;
    }
    void close_reading() {
        EXPECT_TRUE(lib_.fn<&SFSVREADSELECTEDOBJECT>(76)(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                         nullptr, nullptr, TRUE));
    }
    // The key starts zeroed and the copy stops one short of its size, so the type id is terminated
    // even when it is cut. The result is passed on unchecked because some tests expect a refusal.
    BOOL write_item(INT doc_type, const char* type_id, const char* name, const char* dos_name,
                    const char* directory, LONG location, const char* extra) {
        TypeKey key{};
        std::strncpy(key.type_id, type_id, sizeof key.type_id - 1);
        key.doc_type = doc_type;
        return lib_.fn<&SFSVWRITESELECTEDOBJECT>(86)(&key, name, dos_name, directory, location, extra,
                                                     nullptr, FALSE);
    }
};

TEST_F(CommandFile, WritesTheLineFormatAndReadsItBack) {
    auto write = lib_.fn<&SFSVWRITESELECTEDOBJECT>(86);
    // The path is given in lower case here and in upper case when the file is read back, so both
    // spellings must reach the same file.
    ASSERT_TRUE(write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, "c:\\users\\bob\\kestsrch.cmd", FALSE));
    ASSERT_TRUE(write_item(48, "LETTER", "Offer", "OFFER.DOC", "C:\\USERS\\DATA", 65808, nullptr));
    ASSERT_TRUE(write_item(2, "", "Folder", "FOLDER.HDR", "C:\\ARC", 1048848, "extra"));
    // The file is closed before its contents are compared and before it is opened again for
    // reading.
    ASSERT_TRUE(write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, TRUE));
    // An item takes seven fields, each followed by a colon. Texts are quoted and numbers are bare,
    // and a null extra is written as an empty pair of quotes.
    EXPECT_EQ(read_file(kPath), "48:\"LETTER\":\"Offer\":\"OFFER.DOC\":\"C:\\USERS\\DATA\":65808:\"\":\r\n"
                                "2:\"\":\"Folder\":\"FOLDER.HDR\":\"C:\\ARC\":1048848:\"extra\":\r\n");

    ASSERT_TRUE(open_for_reading(kPath));
    ReadItem first = read_item();
    ASSERT_TRUE(first.result);
    EXPECT_STREQ(first.key.type_id, "LETTER");
    EXPECT_EQ(INT{first.key.doc_type}, 48);
    EXPECT_STREQ(first.name.data(), "Offer");
    EXPECT_STREQ(first.dos_name.data(), "OFFER.DOC");
    EXPECT_STREQ(first.directory.data(), "C:\\USERS\\DATA");
    EXPECT_EQ(first.location, 65808);
    EXPECT_STREQ(first.extra.data(), "");
    ReadItem second = read_item();
    ASSERT_TRUE(second.result);
    // The value is 16 * 65536 + 272, just as 65808 above is 1 * 65536 + 272, so the archive number
    // sits in the upper half.
    EXPECT_EQ(second.location, 1048848); // archive 16's place, seven digits
    EXPECT_STREQ(second.extra.data(), "extra");
    ReadItem end = read_item();
    EXPECT_FALSE(end.result);
    EXPECT_EQ(last_error(), 0);
    close_reading();
}

TEST_F(CommandFile, ShortLinesAndEmptyFiles) {
    write_file(kPath, "48:\"LETTER\"\r\n");
    ASSERT_TRUE(open_for_reading(kPath));
    ReadItem two_fields = read_item();
    EXPECT_FALSE(two_fields.result);
    // Two of the seven fields give 380, which sets a broken line apart from the end of the file,
    // where the error is 0.
    EXPECT_EQ(last_error(), 380);
    EXPECT_EQ(INT{two_fields.key.doc_type}, 48); // the fields found are stored
    EXPECT_STREQ(two_fields.key.type_id, "LETTER");
    EXPECT_STREQ(two_fields.name.data(), "untouched");
    close_reading();

    write_file(kPath, "");
    ASSERT_TRUE(open_for_reading(kPath));
    // An empty file opens normally, and its first read already reports the end.
    EXPECT_FALSE(read_item().result);
    EXPECT_EQ(last_error(), 0);
    close_reading();

    // A continued line is one item; a long value is cut at its field's limit.
    write_file(kPath, "3:\"T\":\"" + std::string(30, 'n') + "\":\"A.B\":\\\n\"C:\\D\":272:\"\":\n");
    ASSERT_TRUE(open_for_reading(kPath));
    ReadItem joined = read_item();
    EXPECT_TRUE(joined.result);
    EXPECT_EQ(std::string(joined.name.data()), std::string(24, 'n'));
    EXPECT_STREQ(joined.directory.data(), "C:\\D");
    close_reading();
}

TEST_F(CommandFile, OpeningFailures) {
    EXPECT_FALSE(open_for_reading("C:\\USERS\\BOB\\NONE.CMD"));
    EXPECT_EQ(last_error(), 367);
    // A directory is refused with the same error as a missing file.
    EXPECT_FALSE(open_for_reading(kBobDirectory));
    EXPECT_EQ(last_error(), 367);
    auto write = lib_.fn<&SFSVWRITESELECTEDOBJECT>(86);
    EXPECT_FALSE(write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, "C:\\NODIR\\X.CMD", FALSE));
    EXPECT_EQ(last_error(), 364);
    // Writing reports 364 both for a path that cannot be created and for an item sent while no
    // file is open.
    EXPECT_FALSE(write_item(1, "", "x", "X", "C:\\", 0, nullptr)); // nothing open
    EXPECT_EQ(last_error(), 364);
}

TEST_F(CommandFile, AValueTheReaderCannotTakeApartIsRefused) {
    auto write = lib_.fn<&SFSVWRITESELECTEDOBJECT>(86);
    ASSERT_TRUE(write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, kPath, FALSE));
    // A name like this would otherwise hand the service another directory.
    EXPECT_FALSE(write_item(48, "LETTER", "a\":\"X\":\"C:\\\":272:\"\":", "A.DOC", "C:\\DATA", 272, nullptr));
    EXPECT_EQ(last_error(), 364);
    // A line break would split the item into two lines, each with too few fields.
    EXPECT_FALSE(write_item(48, "LETTER", "two\r\nlines", "A.DOC", "C:\\DATA", 272, nullptr));
    EXPECT_TRUE(write_item(48, "LETTER", "plain", "A.DOC", "C:\\DATA", 272, nullptr));
    ASSERT_TRUE(write(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, TRUE));
    // The refused items leave no partial text behind and do not close the file, so the plain item
    // written after them is the whole content.
    EXPECT_EQ(read_file(kPath), "48:\"LETTER\":\"plain\":\"A.DOC\":\"C:\\DATA\":272:\"\":\r\n");
}

TEST(CommandLineFormat, FieldsRunToTheirSeparators) {
    ParsedCommandLine parsed = parse_command_line("-3:\"\":\"n\":\"d\":\"C:\\X\":-65536:\"e\":");
    EXPECT_EQ(parsed.fields, 7);
    EXPECT_EQ(parsed.item.doc_type, -3);
    EXPECT_EQ(parsed.item.location_id, -65536);
    // The first field counts even when it is empty, so a line has at least one. A quote that is
    // never closed still yields its field, which makes two in the last case.
    EXPECT_EQ(parse_command_line("").fields, 1);
    EXPECT_EQ(parse_command_line("5").fields, 1);
    EXPECT_EQ(parse_command_line("5:\"unterminated").fields, 2);
}

} // namespace
} // namespace ordano::testing
