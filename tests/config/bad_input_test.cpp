// Files no writer of ours made: read the way the rules say, never a crash.
#include <array>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

class BadInput : public KestconfTest {
  protected:
    void SetUp() override { add_user("bob", kBobDirectory); }
    void start(const std::string& config) {
        write_file(kBobConfig, config);
        ASSERT_TRUE(log_in("bob")) << last_error();
    }
    // A missing entry gives a marker that differs from an empty name. The two null arguments show
    // that a caller may leave out the fields it does not want.
    std::string archive_name(INT sequence) {
        std::array<char, kUserNameBuffer> name{};
        if (!lib_.fn<&SFARENTRYFROMSEQ>(112)(sequence)) return "<none>";
        EXPECT_TRUE(lib_.fn<&SFARGETENTRY>(119)(name.data(), nullptr, nullptr));
        return name.data();
    }
};

TEST_F(BadInput, AVeryLongLineIsCutAndTheNextLineStillCounts) {
    // The line is 13 + 5000 characters long. Its value is cut to the 24 characters a name may
    // have, and the leftover must be swallowed with it, or archive2 after it would not be found.
    std::string huge = "archive_name=" + std::string(5000, 'x');
    start("[GENERAL]\r\narchive=C:\\A\r\n" + huge + "\r\narchive2=C:\\B\r\narchive2_name=Second\r\n");
    EXPECT_EQ(archive_name(1), std::string(24, 'x'));
    EXPECT_EQ(archive_name(2), "Second");
}

TEST_F(BadInput, ALongContinuedLineStopsAtTheLogicalLimit) {
    std::string parts;
    // Each piece adds 39 characters before its backslash, so 60 pieces make 2340 and the
    // description that follows lies far past the limit.
    for (int i = 0; i < 60; ++i) parts += "command=" + std::string(30, 'c') + ":\\\r\n";
    start("[TOOLS]\r\n" + parts + "description=Lost\r\n" +
          "command=\"C:\\T.EXE\":description=Kept:appl_type=W\r\n");
    std::array<char, kDescriptionBuffer> description{};
    // The cut line still counts as one tool, and the line after it is read as a second, complete
    // one.
    ASSERT_EQ(lib_.fn<&SFTLTOTAL>(15)(), 2);
    ASSERT_TRUE(lib_.fn<&SFTLFIRSTENTRY>(10)());
    ASSERT_TRUE(lib_.fn<&SFTLGETENTRY>(12)(description.data(), nullptr, nullptr, nullptr));
    EXPECT_STREQ(description.data(), ""); // beyond 1041 characters: dropped
    ASSERT_TRUE(lib_.fn<&SFTLNEXTENTRY>(11)());
    ASSERT_TRUE(lib_.fn<&SFTLGETENTRY>(12)(description.data(), nullptr, nullptr, nullptr));
    EXPECT_STREQ(description.data(), "Kept");
}

TEST_F(BadInput, BinaryBytesUnterminatedQuotesAndRepeatedSections) {
    std::string binary = "[GENERAL]\r\ndiskspace=77\r\n";
    // A newline would split this run into two lines, and 0x1A is the DOS end-of-file character, so
    // both are left out. Quotes, colons, brackets and a carriage return stay in.
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != 0x1A) binary += static_cast<char>(c);
    binary += "\r\nx";
    // The zero byte is appended on its own because a string literal added to the text would end at
    // it.
    binary += '\0';
    binary += "y=1\r\narchive=\"C:\\OPEN\r\narchive_name=Open\r\n";
    // The quote is never closed, so the value runs to the end of the line and takes ":level=2"
    // with it as plain text. The lookups below expect exactly that description.
    binary += "[COMPARTMENTS]\r\ndescription=\"never closed:level=2\r\n"
              "[COMPARTMENTS]\r\ndescription=Second section\r\n"
              "[GENERAL]\r\ndiskspace=99\r\n";
    start(binary);
    INT disk = 0;
    ASSERT_TRUE(lib_.fn<&SFGNGETINFO>(39)(&disk, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr));
    EXPECT_EQ(disk, 77); // the first GENERAL only
    std::array<char, kDirectoryBuffer> directory{};
    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMDESC>(111)("Open"));
    ASSERT_TRUE(lib_.fn<&SFARGETENTRY>(119)(nullptr, directory.data(), nullptr));
    EXPECT_STREQ(directory.data(), "C:\\OPEN");
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    // The repeated section adds nothing, so one compartment type is left.
    EXPECT_EQ(lib_.fn<&SFDVTOTAL>(56)(), 1);
    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMDESC>(48)("never closed:level=2"));
    EXPECT_FALSE(lib_.fn<&SFDVENTRYFROMDESC>(48)("Second section"));
    // And what was read saves and reads back.
    ASSERT_TRUE(lib_.fn<&SFWRITEKESTRANDINI>(35)());
    // Logging in again rereads the file just saved, which proves that a description containing a
    // colon survives being written out.
    ASSERT_TRUE(log_in("bob"));
    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMDESC>(48)("never closed:level=2"));
}

TEST_F(BadInput, ACommandFileOfManyLinesIsReadToItsEnd) {
    std::string lines;
    // The line's index is its document type, so a skipped or repeated line shows up as a mismatch
    // with count.
    for (int i = 0; i < 5000; ++i) lines += std::to_string(i) + ":\"T\":\"N\":\"D\":\"C:\\X\":272:\"\":\r\n";
    write_file("C:\\USERS\\BOB\\MANY.CMD", lines);
    auto read = lib_.fn<&SFSVREADSELECTEDOBJECT>(76);
    ASSERT_TRUE(read(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "C:\\USERS\\BOB\\MANY.CMD", FALSE));
    int count = 0;
    TypeKey key{};
    while (read(&key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FALSE)) {
        EXPECT_EQ(INT{key.doc_type}, count);
        ++count;
    }
    EXPECT_EQ(count, 5000);
    // Both a bad line and the end of the file make the read return FALSE. A last error of 0 is
    // what marks the end.
    EXPECT_EQ(last_error(), 0);
}

} // namespace
} // namespace ordano::testing
