// The general settings of [GENERAL] through SFGN*, and the label font choice.
#include <array>

#include "config/session/general_settings.h"
#include "tests/config/kestconf_fixture.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

// The numbers start at -1, a value that no test here expects, so a field the library leaves
// unwritten fails its check and does not pass by luck.
struct Settings {
    INT disk_space = -1, backup_saving = -1, backup = -1, hide = -1, exit_windows = -1;
    std::array<char, kDirectoryBuffer> template_directory{};
    INT font_height = -1, font_width = -1;
};

class GeneralSettingsTest : public KestconfTest {
  protected:
    explicit GeneralSettingsTest(const std::string& ini = {}) : KestconfTest(ini) {}
    // Puts the text on disk first, because log-in needs the file, then fetches the whole record
    // through ordinal 39. The checks are EXPECT and not ASSERT because the function returns a
    // value, and GoogleTest's ASSERT macros work only in functions that return void.
    Settings read_settings(const std::string& config) {
        write_file(kBobConfig, config);
        EXPECT_TRUE(log_in("bob")) << last_error();
        Settings s;
        EXPECT_TRUE(lib_.fn<&SFGNGETINFO>(39)(&s.disk_space, &s.backup_saving, &s.backup, &s.hide,
                                              &s.exit_windows, s.template_directory.data(),
                                              &s.font_height, &s.font_width));
        return s;
    }
    // Makes the user and the directories but no configuration file. A test has to go through
    // read_settings before it uses the library, or log-in fails.
    void SetUp() override { add_user("bob", kBobDirectory); }
};

TEST_F(GeneralSettingsTest, NoGeneralSectionGivesTheDefaults) {
    Settings s = read_settings("[TOOLS]\r\nrunentry=y\r\n");
    EXPECT_EQ(s.disk_space, 1024);
    EXPECT_EQ(s.backup_saving, 7);
    EXPECT_EQ(s.backup, 1);
    EXPECT_EQ(s.hide, 1);
    EXPECT_EQ(s.exit_windows, 1);
    // The default is built from the user directory and comes back in lower case, although the
    // profile entry is in capitals.
    EXPECT_STREQ(s.template_directory.data(), "c:\\users\\bob\\template");
    EXPECT_EQ(s.font_height, 11); // the machine's screen is below 1000 pixels
    EXPECT_EQ(s.font_width, 7);
}

TEST_F(GeneralSettingsTest, ValuesAsTheReaderTakesThem) {
    Settings s = read_settings("# comment\r\n[general]\r\n"
                               "diskspace=2048\r\n"
                               "diskspace=9\r\n"            // the first counts
                               "backup=Yes\r\n"             // only a lower-case y is yes
                               "hide_hdr_files=yes\r\n"
                               "exitwindows=n\r\n"
                               "backupsaving=x3\r\n"        // no leading digits: 0
                               "template=\"D:\\TEMPLATES\"\r\n"
                               "fontsize=12\r\n"
                               "[GENERAL]\r\n"              // a second header ends the section
                               "backupsaving=5\r\n");
    EXPECT_EQ(s.disk_space, 2048);
    // The match is on the first character: "Yes" begins with a capital and counts as no, while
    // "yes" on the next line counts as yes.
    EXPECT_EQ(s.backup, 0);
    EXPECT_EQ(s.hide, 1);
    EXPECT_EQ(s.exit_windows, 0);
    // The bad value becomes 0 and not the default 7, and the 5 after the second header is not
    // picked up either.
    EXPECT_EQ(s.backup_saving, 0);
    EXPECT_STREQ(s.template_directory.data(), "D:\\TEMPLATES");
    EXPECT_EQ(s.font_height, 12);
    // A lone number sets just the height, so "12" gives height 12 and width 0.
    EXPECT_EQ(s.font_width, 0);
}

TEST_F(GeneralSettingsTest, AnEmptyFontSizeGivesTheBuiltInFont) {
    // A key with nothing after it differs from a missing key: the result is 10 by 0 here, against
    // 11 by 7 when there is no key.
    Settings s = read_settings("[GENERAL]\r\nfontsize=\r\n");
    EXPECT_EQ(s.font_height, 10);
    EXPECT_EQ(s.font_width, 0);
}

TEST_F(GeneralSettingsTest, SetInfoChangesTheRecordNotTheFile) {
    const std::string config = "[GENERAL]\r\ndiskspace=100\r\n";
    // Called for its side effects, the written file and the log-in; the returned record is not
    // needed.
    read_settings(config);
    const INT disk = 555, backup = 0;
    // A null pointer means "leave this one alone". Backup saving is passed as null and still reads
    // 7 below, while disk space, backup and the template directory change.
    ASSERT_TRUE(lib_.fn<&SFGNSETINFO>(38)(&disk, nullptr, &backup, nullptr, nullptr, "E:\\T"));
    Settings s;
    ASSERT_TRUE(lib_.fn<&SFGNGETINFO>(39)(&s.disk_space, &s.backup_saving, &s.backup, nullptr, nullptr,
                                          s.template_directory.data(), nullptr, nullptr));
    EXPECT_EQ(s.disk_space, 555);
    EXPECT_EQ(s.backup_saving, 7);
    EXPECT_EQ(s.backup, 0);
    EXPECT_STREQ(s.template_directory.data(), "E:\\T");
    EXPECT_EQ(read_file(kBobConfig), config);

    // Freeing drops the change: the next use reads the file again.
    ASSERT_TRUE(lib_.fn<&SFGNFREEINFO>(40)());
    // No explicit open comes before this call, so the getter itself reads the record again when
    // none is in memory. It finds 100, the file's value, and not 555.
    ASSERT_TRUE(lib_.fn<&SFGNGETINFO>(39)(&s.disk_space, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr));
    EXPECT_EQ(s.disk_space, 100);
}

TEST_F(GeneralSettingsTest, ReadingFailuresReportTheFile) {
    read_settings("");
    // The record is dropped first so that the open below has to go to the disk and meets the
    // missing file.
    ASSERT_TRUE(lib_.fn<&SFGNFREEINFO>(40)());
    winsys::crt::unlink(kBobConfig);
    EXPECT_FALSE(lib_.fn<&SFGNOPENINFO>(41)());
    EXPECT_EQ(last_error(), 369);
    // The file is still missing, but now the directory cannot be worked out either. That is found
    // first, so the error is 381 and not 369.
    set_profile_entry("bob", "NO_DIR");
    EXPECT_FALSE(lib_.fn<&SFGNREADINFO>(37)());
    EXPECT_EQ(last_error(), 381);
}

class GeneralSettingsOnAHighScreen : public GeneralSettingsTest {
  protected:
    GeneralSettingsOnAHighScreen() : GeneralSettingsTest(machine_ini(0, false, 1024)) {}
};

TEST_F(GeneralSettingsOnAHighScreen, TheDefaultFontFollowsTheScreen) {
    // The section is present but empty, so the default list applies. The screen height of 1024 is
    // past the limit of 1000, which selects 16 by 8 in place of 11 by 7.
    Settings s = read_settings("[GENERAL]\r\n");
    EXPECT_EQ(s.font_height, 16);
    EXPECT_EQ(s.font_width, 8);
}

// Calls the chooser directly, with no machine or library loaded. The list reads as height, width,
// limit, and so on: a pair holds for screens below its limit, so 999 gives 11 by 7 and 1000
// already gives 16 by 8.
TEST(FontChoice, WalksTheTriplesByScreenHeight) {
    GeneralSettings windows = default_general_settings("C:\\U", false);
    GeneralSettings os2 = default_general_settings("C:\\U", true);
    struct Case {
        const GeneralSettings* settings;
        int screen;
        INT height, width;
    } cases[] = {
        {&windows, 768, 11, 7}, {&windows, 999, 11, 7}, {&windows, 1000, 16, 8},
        {&windows, 1200, 16, 8}, {&os2, 768, 8, 0},     {&os2, 1024, 16, 8},
    };
    for (const Case& c : cases) {
        FontChoice font = choose_font(*c.settings, c.screen);
        EXPECT_EQ(font.height, c.height) << c.screen;
        EXPECT_EQ(font.width, c.width) << c.screen;
    }
    // At most four triples are looked at.
    GeneralSettings many = windows;
    // Fills six triples with heights 20 to 25 and the limit 100, so a screen of 4000 is past every
    // limit. The walk ends at the fourth triple, t = 3, with height 23. The last index written is
    // 17, so the array must hold at least 18 values.
    many.font_sizes = {};
    for (int t = 0; t < 6; ++t) {
        many.font_sizes[static_cast<std::size_t>(t * 3)] = static_cast<INT>(20 + t);
        many.font_sizes[static_cast<std::size_t>(t * 3 + 2)] = 100;
    }
    EXPECT_EQ(choose_font(many, 4000).height, 23);
}

} // namespace
} // namespace ordano::testing
