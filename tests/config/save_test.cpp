// SFWRITEKESTRANDINI: what a save writes, and when it refuses.
#include <array>

#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// Holds what a save is not to keep: a comment, an unknown key, a blank line and a foreign section.
// The sections are also out of their written order, and most settings are absent.
const char* const kHandWritten =
    "# my settings\r\n"
    "[GENERAL]\r\n"
    "diskspace=2048\r\n"
    "unknown=1\r\n"
    "archive=C:\\ARCHIVE\r\n"
    "archive_name=Main\r\n"
    "\r\n"
    "archive2=N:\\SHARED\r\n"
    "archive2_name=\"Projects: 1994\"\r\n"
    "[EXTRA]\r\n"
    "stuff=1\r\n"
    "[SERVERS]\r\n"
    "name=Search:command=\"C:\\ORDANO\\KESTSRCH.EXE\":needsconnection=n:needscmdfile=y:iconid=40:appl_type=W\r\n"
    "[TOOLS]\r\n"
    "command=\"C:\\WINDOWS\\CLOCK.EXE\":description=Clock:appl_type=W\r\n"
    "[COMPARTMENTS]\r\n"
    "level=1:description=Cabinet:iconid=11\r\n";

// The expected result in full. Missing settings appear with their defaults, paths get quotes, and
// so does the name with a colon in it, since a colon separates fields. Six compartment levels are
// written even though one was given, and the long service line is broken with a backslash after a
// colon.
const char* const kSaved =
    "[GENERAL]\r\n"
    "diskspace=2048\r\n"
    "backupsaving=7\r\n"
    "backup=y\r\n"
    "hide_hdr_files=y\r\n"
    "exitwindows=y\r\n"
    "template=\"c:\\users\\bob\\template\"\r\n"
    "fontsize=11,7,1000,16,8\r\n"
    "archive=\"C:\\ARCHIVE\"\r\n"
    "archive_name=Main\r\n"
    "archive2=\"N:\\SHARED\"\r\n"
    "archive2_name=\"Projects: 1994\"\r\n"
    "[TOOLS]\r\n"
    "runentry=y\r\n"
    "command=\"C:\\WINDOWS\\CLOCK.EXE\":description=Clock:appl_type=W\r\n"
    "[COMPARTMENTS]\r\n"
    "level=1:description=Cabinet:iconid=11\r\n"
    "level=2:description=:iconid=2\r\n"
    "level=3:description=:iconid=3\r\n"
    "level=4:description=:iconid=4\r\n"
    "level=5:description=:iconid=5\r\n"
    "level=6:description=:iconid=6\r\n"
    "[SERVERS]\r\n"
    "name=Search:command=\"C:\\ORDANO\\KESTSRCH.EXE\":needsconnection=n:needscmdfile=y:\\\r\n"
    "iconid=40:appl_type=W\r\n";

class Save : public KestconfTest {
  protected:
    void SetUp() override { add_user("bob", kBobDirectory); }
    BOOL save() { return lib_.fn<&SFWRITEKESTRANDINI>(35)(); }
};

TEST_F(Save, WritesEveryTableInItsOrderAndDropsTheRest) {
    write_file(kBobConfig, kHandWritten);
    ASSERT_TRUE(log_in("bob"));
    // No table was opened after log-in, so the save itself has to read the ones that are not in
    // memory yet. Otherwise it would write empty sections over the user's data.
    ASSERT_TRUE(save()) << last_error();
    EXPECT_EQ(read_file(kBobConfig), kSaved);
    // The previous file is the backup.
    EXPECT_EQ(read_file("C:\\USERS\\BOB\\ORDANO.BAK"), kHandWritten);
    EXPECT_FALSE(file_exists("C:\\USERS\\BOB\\ORDANO.TMP"));
}

// Two round trips. The first starts from text in the library's own form, which must come out byte
// for byte; the second starts from awkward values set through the exports, which must survive a
// save, a read and another save.
TEST_F(Save, AWrittenFileReadsBackToTheSameTablesAndIsWrittenTheSameAgain) {
    write_file(kBobConfig, kSaved);
    ASSERT_TRUE(log_in("bob"));
    ASSERT_TRUE(save());
    EXPECT_EQ(read_file(kBobConfig), kSaved);

    // Tables built through the library, with values that need quotes, wraps
    // and continuation lines, come back as they went in.
    ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
    // The name has the colon that separates fields and the quotes that enclose values. The
    // directory ends in a backslash, which lands right before the closing quote in the file.
    ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("Archive: \"new\"", "\\RELATIVE\\DIR\\"));
    ASSERT_TRUE(lib_.fn<&SFSVNOENTRY>(104)());
    // Together with the long command below, this makes a service line too long to be written in
    // one piece.
    const std::string long_name(24, 'n');
    ASSERT_TRUE(lib_.fn<&SFSVADDENTRY>(103)(long_name.c_str(),
                                            "C:\\PROGRAMS\\SERVICES\\SERVDIR\\TOOL.EXE /a /b /c\\",
                                            -5, TRUE, FALSE, 'D'));
    ASSERT_TRUE(lib_.fn<&SFDVCHANGE>(46)("Cabinet", "Drawer: top", "\"Folder\"", "", "", ""));
    // The return value is the new state of the switch, so FALSE is the expected answer here and
    // not a failure.
    EXPECT_EQ(lib_.fn<&SFTLSETRUNENTRY>(14)(FALSE), FALSE);
    const INT disk = -1;
    ASSERT_TRUE(lib_.fn<&SFGNSETINFO>(38)(&disk, nullptr, nullptr, nullptr, nullptr, "\\T\\"));
    ASSERT_TRUE(save());
    const std::string first = read_file(kBobConfig);

    // Logging in again drops the tables in memory, so the checks below see what the file holds and
    // not what was set before the save.
    ASSERT_TRUE(log_in("bob"));
    std::array<char, kUserNameBuffer> name{};
    std::array<char, kDirectoryBuffer> directory{};
    INT sequence = 0;
    // The file already had two archives, Main and "Projects: 1994", so the one added above is
    // third in sequence.
    ASSERT_TRUE(lib_.fn<&SFARENTRYFROMSEQ>(112)(3));
    ASSERT_TRUE(lib_.fn<&SFARGETENTRY>(119)(name.data(), directory.data(), &sequence));
    EXPECT_STREQ(name.data(), "Archive: \"new\"");
    EXPECT_STREQ(directory.data(), "\\RELATIVE\\DIR\\");
    ASSERT_TRUE(lib_.fn<&SFSVENTRYFROMDESC>(78)(long_name.c_str()));
    std::array<char, kCommandBuffer> command{};
    // The starting values differ from the expected ones, connection 0 against 1 and command file 1
    // against 0, so an output that was not written shows up.
    INT icon = 0, connection = 0, command_file = 1;
    char type = 0;
    ASSERT_TRUE(lib_.fn<&SFSVGETENTRY>(82)(nullptr, nullptr, command.data(), &icon, &connection,
                                           &command_file, &type));
    EXPECT_STREQ(command.data(), "C:\\PROGRAMS\\SERVICES\\SERVDIR\\TOOL.EXE /a /b /c\\");
    EXPECT_EQ(icon, -5);
    EXPECT_EQ(connection, 1);
    EXPECT_EQ(command_file, 0);
    EXPECT_EQ(type, 'D');
    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMDESC>(48)("Drawer: top"));
    ASSERT_TRUE(lib_.fn<&SFDVENTRYFROMDESC>(48)("\"Folder\""));
    // The run entry switch is stored in [TOOLS], so that table is read from the file before the
    // switch is asked for.
    ASSERT_TRUE(lib_.fn<&SFTLOPENTABLE>(8)());
    EXPECT_EQ(lib_.fn<&SFTLGETRUNENTRY>(13)(), FALSE);
    std::array<char, kDirectoryBuffer> template_directory{};
    INT disk_read = 0;
    ASSERT_TRUE(lib_.fn<&SFGNGETINFO>(39)(&disk_read, nullptr, nullptr, nullptr, nullptr,
                                          template_directory.data(), nullptr, nullptr));
    EXPECT_EQ(disk_read, -1);
    EXPECT_STREQ(template_directory.data(), "\\T\\");

    ASSERT_TRUE(save());
    EXPECT_EQ(read_file(kBobConfig), first);
}

TEST_F(Save, RefusesWithoutAWritableConfigurationFile) {
    // Sets just the name and checks nothing, which gets past log-in to a user without a
    // configuration file.
    ASSERT_TRUE(lib_.fn<&SFGNSETUSERINFO>(44)("bob"));
    EXPECT_FALSE(save()); // the record cannot be read: no file
    EXPECT_EQ(last_error(), 369);

    write_file(kBobConfig, "[GENERAL]\r\n");
    ASSERT_TRUE(log_in("bob"));
    // Everything in memory, so that only the file itself is missing.
    ASSERT_TRUE(lib_.fn<&SFGNOPENINFO>(41)());
    ASSERT_TRUE(lib_.fn<&SFAROPENTABLE>(115)());
    ASSERT_TRUE(lib_.fn<&SFTLOPENTABLE>(8)());
    ASSERT_TRUE(lib_.fn<&SFDVOPENTABLE>(51)());
    ASSERT_TRUE(lib_.fn<&SFSVOPENTABLE>(80)());
    ASSERT_EQ(winsys::crt::unlink(kBobConfig), 0);
    // The error is 405 here and not the 369 above: with nothing left to read, the save reaches its
    // own check of the file it is to replace.
    EXPECT_FALSE(save());
    EXPECT_EQ(last_error(), 405);
    // The refusal comes before anything is created, so no new file, backup or temporary file may
    // appear.
    EXPECT_FALSE(file_exists(kBobConfig));
    EXPECT_FALSE(file_exists("C:\\USERS\\BOB\\ORDANO.BAK"));
    EXPECT_FALSE(file_exists("C:\\USERS\\BOB\\ORDANO.TMP"));

    write_file(kBobConfig, "[GENERAL]\r\n");
    // The file is back, but read-only. The tables are still in memory, so this too ends in the
    // save's own check, and the content has to stay as it was.
    ASSERT_EQ(winsys::crt::_dos_setfileattr(kBobConfig, winsys::crt::a_rdonly), 0);
    EXPECT_FALSE(save());
    EXPECT_EQ(last_error(), 405);
    EXPECT_EQ(read_file(kBobConfig), "[GENERAL]\r\n");
}

// The mode comes from the machine's settings, so it has to be passed to the constructor, before
// the library is loaded.
class SaveInOs2Mode : public KestconfTest {
  protected:
    SaveInOs2Mode() : KestconfTest(machine_ini(0, true)) {}
};

TEST_F(SaveInOs2Mode, UsesTheOs2FileNamesAndFontDefaults) {
    add_user("bob", kBobDirectory);
    write_file("C:\\USERS\\BOB\\ORDOS2.INI", "[GENERAL]\r\n");
    ASSERT_TRUE(log_in("bob")) << last_error();
    ASSERT_TRUE(lib_.fn<&SFWRITEKESTRANDINI>(35)());
    // The list differs from the Windows one in its first pair, 8 by 0 in place of 11 by 7; the
    // part from 1000 on is the same.
    EXPECT_NE(read_file("C:\\USERS\\BOB\\ORDOS2.INI").find("fontsize=8,0,1000,16,8\r\n"), std::string::npos);
    EXPECT_TRUE(file_exists("C:\\USERS\\BOB\\ORDOS2.BAK"));
    // The Windows name must not appear beside the OS/2 one, or the user would have two
    // configurations.
    EXPECT_FALSE(file_exists(kBobConfig));
}

} // namespace
} // namespace ordano::testing
