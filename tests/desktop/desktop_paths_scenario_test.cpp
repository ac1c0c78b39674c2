// The desktop's path routines on a furnished machine: the path check the
// dialogs use, trimming, and the directory query (1026) item windows answer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop/core/desktop_state.h"
#include "desktop/core/items/text_and_paths.h"
#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

// Checks the desktop's path handling at two levels. Trimming and the path check are called
// directly on writable buffers, since both change the text in place; the path check also reports
// through its return value and the state's last_error. The directory query goes instead through
// SendMessage to windows opened on a started desktop.
TEST(DesktopPaths, TrimRemovesBlanksAroundOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Letters ", "Letters"}, {"two  words", "two  words"}, {"   ", ""}, {"", ""}};
    for (const auto& [in, out] : cases) {
        char text[32];
        std::strcpy(text, in);
        desktop::trim(text);
        EXPECT_STREQ(text, out) << '"' << in << '"';
    }
}

TEST(DesktopPaths, TheCheckWantsADriveAndAnExistingPathAndGivesItBackInLowerCase) {
    DesktopMachine m;
    desktop::DesktopState s;
    struct Case {
        const char* path;
        bool directory;
        bool ok;
        WORD error;
        const char* after;
    };
    // A path without a drive letter gives 402; one that is missing, or is a file where a directory
    // is wanted, gives 326. The text comes back in lower case even on failure. A closing backslash
    // is dropped, except in a root: "c:\archive\" becomes "c:\archive", but "C:\" stays "c:\".
    const Case cases[] = {
        {"C:\\ARCHIVE", true, true, 0, "c:\\archive"},
        {"c:\\archive\\", true, true, 0, "c:\\archive"},
        {"C:\\", true, true, 0, "c:\\"},
        {"C:\\ARCHIVE\\PRICE_LI.TXT", false, true, 0, "c:\\archive\\price_li.txt"},
        {"C:\\ARCHIVE\\PRICE_LI.TXT", true, false, 326, "c:\\archive\\price_li.txt"},
        {"C:\\NOTHING", true, false, 326, "c:\\nothing"},
        {"Q:\\", true, false, 326, "q:\\"},
        {"ARCHIVE", true, false, 402, "archive"},
        {"1:\\X", true, false, 402, "1:\\x"},
    };
    for (const Case& c : cases) {
        char buffer[67];
        std::strcpy(buffer, c.path);
        // One state serves all the cases, so a 326 left by one row must not pass for the next
        // row's result.
        s.last_error = 0;
        EXPECT_EQ(desktop::check_path(s, buffer, sizeof buffer, c.directory), c.ok) << c.path;
        EXPECT_EQ(s.last_error, c.error) << c.path;
        EXPECT_STREQ(buffer, c.after) << c.path;
    }
}

TEST(DesktopPaths, AnItemWindowAnswersTheDirectoryItShows) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at("KESTRAND DESKTOP", 0, 0).ok());
    ASSERT_TRUE(m.open_at("Office archive", 0, 0).ok());
    const HWND letters = *m.driver().find_window("Letters [Section]");
    // A match answers with the window's own handle in the low word and 1 in the high word.
    EXPECT_EQ(SendMessage(letters, 1026, 0, reinterpret_cast<LPARAM>("c:\\archive\\letters")), MAKELRESULT(letters, 1));
    // The whole path must match: a parent of the directory shown gets 0.
    EXPECT_EQ(SendMessage(letters, 1026, 0, reinterpret_cast<LPARAM>("C:\\ARCHIVE")), 0);
    const HWND archive = *m.driver().find_window("Office archive");
    EXPECT_EQ(SendMessage(archive, 1026, 0, reinterpret_cast<LPARAM>("C:\\ARCHIVE")), MAKELRESULT(archive, 1));
}

} // namespace
} // namespace ordano::testing
