/*
 * Parses machine.ini texts in memory and checks the settings, the way back to text, and the error
 * for each kind of bad line. Nothing touches a disk, and the file name passed along serves only to
 * label errors. One full sample feeds both the reading test and the round trip, while the faulty
 * texts sit in a table of their own.
 */
#include "winsys/machine/machine_config.h"

#include <gtest/gtest.h>

namespace winsys {
namespace {

// The sample mixes lower and upper case, whole-line and trailing comments, a blank line and drives
// of several types, so one parse meets all of these forms.
constexpr const char* kFull = R"(; a test machine
[machine]
windows = c:\windows
screen = 800x600
os2 = yes
clock = virtual 1994-06-01 09:00:00   ; fixed start

[drives]
C = drive_c, fixed
a = drive_a, removable, write-protected
B = drive_b, removable, not-ready
N = /srv/share, remote, limit=20480
)";

TEST(MachineConfig, ReadsEverySetting) {
    auto config = parse_machine_ini(kFull, "machine.ini");
    ASSERT_TRUE(config) << config.error().text();
    // The DOS path is raised to capitals.
    EXPECT_EQ(config->windows_directory, "C:\\WINDOWS");
    EXPECT_EQ(config->screen_width, 800);
    EXPECT_EQ(config->screen_height, 600);
    EXPECT_TRUE(config->os2_mode);
    ASSERT_TRUE(config->virtual_clock_start);
    // The remark after the semicolon is not part of the value, or the time would not parse.
    EXPECT_EQ(format_local_time(*config->virtual_clock_start), "1994-06-01 09:00:00");

    ASSERT_EQ(config->drives.size(), 4u);
    // The sample writes this drive as a small letter, and it is found under the capital.
    const MachineDrive* a = config->drive('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, dos::DriveType::removable);
    EXPECT_TRUE(a->write_protected);
    EXPECT_TRUE(config->drive('B')->not_ready);
    const MachineDrive* n = config->drive('N');
    EXPECT_EQ(n->type, dos::DriveType::remote);
    // A host path keeps its case, unlike the DOS path above.
    EXPECT_EQ(n->folder, "/srv/share");
    EXPECT_EQ(n->limit_kb, 20480u);
}

// The written text is not compared with the sample, which has comments and free spacing. Instead
// the settings must survive the trip, and writing them a second time must give the same text.
TEST(MachineConfig, WritesWhatItReads) {
    auto config = parse_machine_ini(kFull, "machine.ini");
    ASSERT_TRUE(config);
    std::string text = format_machine_ini(*config);
    auto again = parse_machine_ini(text, "again.ini");
    ASSERT_TRUE(again) << again.error().text();
    EXPECT_EQ(*again, *config);
    EXPECT_EQ(format_machine_ini(*again), text);
}

TEST(MachineConfig, ReportsMalformedLinesWithFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"[drives]\nC = drive_c, fixed\nD = drive_d, fxed\n", 3, "unknown drive option 'fxed'"},
        {"[drives]\nC = drive_c\nC = other\n", 3, "defined twice"},
        {"[drives]\nCC = drive_c\n", 2, "one letter"},
        {"[drives]\nC = drive_c, fixed, write-protected\n", 2, "only removable"},
        {"[drives]\nA = a, removable, limit=\n", 2, "limit="},
        {"[drives]\nC = \n", 2, "host folder"},
        {"[machine]\nscreen = 100x100\n[drives]\nC=c\n", 2, "screen"},
        {"[machine]\nclock = virtual 1999-02-30\n[drives]\nC=c\n", 2, "clock"},
        {"[machine]\nwindows = WINDOWS\n[drives]\nC=c\n", 2, "DOS path"},
        {"[machine]\nwindows = D:\\WIN\n[drives]\nC=c\n", 2, "drive D:"},
        {"[machine]\nos2 = maybe\n[drives]\nC=c\n", 2, "os2"},
        {"[machine]\ncolour = blue\n", 2, "unknown key 'colour'"},
        {"[machne]\n", 1, "unknown section"},
        {"[drives\n", 1, "must end with ']'"},
        {"C = drive_c\n", 1, "outside any section"},
        {"[drives]\njust text\n", 2, "key = value"},
        {"; nothing\n", 0, "no drives"},
    };
    for (const Case& c : cases) {
        auto config = parse_machine_ini(c.text, "M.INI");
        ASSERT_FALSE(config) << c.text;
        EXPECT_EQ(config.error().line, c.line) << c.text;
        // Only a fragment of the message is compared, so the rest of the wording may change. The
        // failing input is printed to tell the cases apart.
        EXPECT_NE(config.error().text().find(c.says), std::string::npos)
            << c.text << " gave " << config.error().text();
        // The message must begin with file and line, for example "M.INI:3: ".
        EXPECT_EQ(config.error().text().rfind("M.INI:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(MachineConfig, BinaryAndOverlongInputIsRefusedNotCrashed) {
    // The first line is 5000 bytes of 0xFF outside any section, and the key further down is 5000
    // letters long. The test asks only for an orderly refusal, whichever fault is met first.
    std::string junk(5000, '\xff');
    junk += "\n[drives]\n" + std::string(5000, 'C') + "=x\n";
    auto config = parse_machine_ini(junk, "junk.ini");
    EXPECT_FALSE(config);
}

} // namespace
} // namespace winsys
