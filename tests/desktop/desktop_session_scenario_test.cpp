// The session's dialogs and its end as a person meets them: the log-in
// dialog when no name logs in, the exit dialog, the wastebasket question,
// other programs' windows still open, and the end of Windows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::HasSubstr;

// Drives the desktop program through its log-in, exit and wastebasket dialogs and through the end
// of Windows, then checks which windows and files remain. Each test builds a machine of its own,
// sets profile entries or options before the program starts, and then acts through the driver's
// keys, menus and buttons. An open message box is read as its caption and text joined by a bar,
// and is empty when none is up. A box has to be answered before the test goes on to the desktop or
// dialog behind it.
constexpr char kLogin[] = "Log in to Ordano";
constexpr char kExit[] = "Exit Ordano";

// A main window can exist and still be hidden, as it is until someone is logged in, so both its
// existence and its visibility are asked for.
bool desktop_shown(DesktopMachine& m) { return m.main_window() != 0 && IsWindowVisible(m.main_window()); }

struct NoName : ::testing::Test {
    DesktopMachine m;
    // A null value deletes the entry, so a start without a name on the command line finds nobody
    // to log in. The machine is a member and already built here, so the change reaches its WIN.INI
    // before any test starts the program.
    void SetUp() override { WriteProfileString("ORDANO", "OrdanoUser", nullptr); }
};

TEST_F(NoName, TheLogInDialogComesAtOnceAndCancelEndsTheProgram) {
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    EXPECT_EQ(m.message(), "");
    ASSERT_TRUE(m.driver().find_window(kLogin));
    EXPECT_FALSE(desktop_shown(m));
    // "Log in" waits for a name.
    EXPECT_FALSE(IsWindowEnabled(m.control(kLogin, IDOK)));
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    EXPECT_FALSE(m.driver().find_window(kLogin));
    EXPECT_EQ(m.main_window(), 0);
}

TEST_F(NoName, ANameTypedInCapitalsLogsInInLowerCase) {
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().type("DEMO").ok());
    EXPECT_TRUE(IsWindowEnabled(m.control(kLogin, IDOK)));
    ASSERT_TRUE(m.driver().press("Log in").ok());
    EXPECT_FALSE(m.driver().find_window(kLogin));
    EXPECT_TRUE(desktop_shown(m));
}

TEST_F(NoName, AUserWhoMayNotLogInIsRefusedAndTheDialogStaysForTheNext) {
    // This entry must be in place before the log-in is tried; it is what makes "guest" a refused
    // name in this test.
    WriteProfileString("ORDANO", "guest", "NO_LOGIN");
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().type("guest").ok());
    ASSERT_TRUE(m.driver().press("Log in").ok());
    EXPECT_EQ(m.message(), "Logging in guest|No such user.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    ASSERT_TRUE(m.driver().find_window(kLogin));
    // The name stays, to be corrected.
    ASSERT_TRUE(m.driver().key("backspace backspace backspace backspace backspace").ok());
    // The five backspaces took away the five letters of "guest"; otherwise the new name would be
    // added to the old one.
    ASSERT_TRUE(m.driver().type("demo").ok());
    ASSERT_TRUE(m.driver().press("Log in").ok());
    EXPECT_TRUE(desktop_shown(m));
}

TEST_F(NoName, ANameTooLongOnTheCommandLineIsRefusedThenTheDialogAsks) {
    // The name is 25 characters long, a to y. Coming from the command line, it is tried before any
    // dialog is shown, so the refusal appears first and the log-in dialog only after OK.
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE abcdefghijklmnopqrstuvwxy").ok());
    EXPECT_EQ(m.message(), "Logging in abcdefghijklmnopqrstuvwxy|No such user.");
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_TRUE(m.driver().find_window(kLogin));
}

TEST(DesktopSession, LowDiskSpaceWarnsAndTheDesktopComes) {
    DesktopMachineOptions o;
    o.machine_ini = "[machine]\nwindows = C:\\WINDOWS\n[drives]\nC = drive_c, fixed, limit=4096\n";
    DesktopMachine m(o);
    // More than the whole drive holds.
    ASSERT_TRUE(WritePrivateProfileString("GENERAL", "diskspace", "30000", "C:\\USERS\\DEMO\\ORDANO.INI"));
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    EXPECT_THAT(m.message(), HasSubstr("Logging in demo|There is not enough free disk space."));
    ASSERT_TRUE(m.driver().press("OK").ok());
    // The shortage is only a warning: once it is answered, the log-in goes through.
    EXPECT_TRUE(desktop_shown(m));
}

TEST(DesktopSession, AStartWhileTheInstallerRunsOnlyActivatesIt) {
    DesktopMachine m;
    // WINDOWER takes its first word as the window class and the rest as the title, so this makes a
    // window of class INSTALL titled "Ordano Install".
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\WINDOWER.EXE INSTALL Ordano Install").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\NOTEPAD.EXE").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // The installer's window was told (1035); no desktop came.
    EXPECT_EQ(m.main_window(), 0);
    EXPECT_TRUE(m.driver().find_window("Ordano Install"));
}

TEST(DesktopSession, ExitAsksAndCancelKeepsTheDesktop) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Actions", "Exit..."}).ok());
    // A fatal check, because the result is dereferenced below to reach the check box.
    ASSERT_TRUE(m.driver().find_window(kExit));
    // The desktop is the shell of this machine: Windows ends with it, and that cannot be changed.
    EXPECT_TRUE(IsDlgButtonChecked(*m.driver().find_window(kExit), 1711));
    EXPECT_FALSE(IsWindowEnabled(m.control(kExit, 1711)));
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    EXPECT_TRUE(desktop_shown(m));
}

TEST(DesktopSession, DueWastebasketItemsAreOfferedForRemovalAtExit) {
    DesktopMachineOptions o;
    // With 0 days of keeping, what lies in the wastebasket is due at once. The option has to be
    // set before the machine is built from it.
    o.user.backup_saving_days = 0;
    DesktopMachine m(o);
    const auto waste = m.host("C:\\USERS\\DEMO\\WASTE");
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Actions", "Exit..."}).ok());
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_THAT(m.message(), HasSubstr("Exit Ordano|There are items in your wastebasket"));
    // Cancel here calls off the whole exit, not just the removal: the desktop stays and the old
    // note's header is still on disk. The second round repeats the same steps and differs only in
    // the answer.
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    EXPECT_TRUE(desktop_shown(m));
    EXPECT_TRUE(std::filesystem::exists(waste / "OLD_NOTE.HDR"));
    // Yes removes them and the desktop ends (it was not the session's first program).
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Actions", "Exit..."}).ok());
    ASSERT_TRUE(m.driver().press("OK").ok());
    ASSERT_TRUE(m.driver().press("Yes").ok());
    EXPECT_FALSE(std::filesystem::exists(waste / "OLD_NOTE.HDR"));
    EXPECT_EQ(m.main_window(), 0);
    EXPECT_FALSE(m.driver().session_over());
}

TEST(DesktopSession, ExitWithTheSearchProgramOpenNamesItsWindowAndActivatesIt) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\WINDOWER.EXE kestsrch Search").ok());
    // The program started last holds the activation. The click gives it back to the desktop, so
    // that finding Search active at the end shows that the refused exit put it there.
    ASSERT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Actions", "Exit..."}).ok());
    ASSERT_TRUE(m.driver().press("OK").ok());
    // The box's caption is the title of the window that stands in the way, here "Search".
    EXPECT_THAT(m.message(), HasSubstr("Search|Ordano cannot do this while windows are still open."));
    ASSERT_TRUE(m.driver().press("OK").ok());
    char title[41] = {};
    GetWindowText(GetActiveWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Search");
    EXPECT_FALSE(m.driver().session_over());
}

TEST(DesktopSession, AnEndOfWindowsWithNothingDueIsAgreed) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // The default options leave no wastebasket item due, so no question comes up and the end is
    // agreed at once.
    EXPECT_TRUE(m.driver().exit_windows());
    EXPECT_TRUE(m.driver().session_over());
}

TEST(DesktopSession, AnEndOfWindowsWaitsForTheWastebasketQuestionAndIsRefusedMeanwhile) {
    DesktopMachineOptions o;
    o.user.backup_saving_days = 0;
    DesktopMachine m(o);
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // Nobody answers the question while Windows asks: the end is refused, the question stays.
    EXPECT_FALSE(m.driver().exit_windows());
    EXPECT_THAT(m.message(), HasSubstr("Exit Ordano|There are items in your wastebasket"));
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    // Cancelling the question does not bring the refused end back: the session goes on with the
    // desktop still shown.
    EXPECT_FALSE(m.driver().session_over());
    EXPECT_TRUE(desktop_shown(m));
}

TEST(DesktopSession, AMessageBoxDisablesTheTablesWindowsAndEnablesOnlyThoseItDisabled) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\WINDOWER.EXE kestsrch Search").ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\WINDOWER.EXE kestsrch Results").ok());
    const HWND search = *m.driver().find_window("Search");
    const HWND results = *m.driver().find_window("Results");
    // The search program's windows join the window table; one is disabled under its own box.
    SendMessage(m.main_window(), 1031, search, 0);
    SendMessage(m.main_window(), 1031, results, 0);
    // Disabled before the box appears, so the box is not what disabled it. It has to stay disabled
    // after OK, while Search goes from enabled to disabled and back.
    EnableWindow(results, FALSE);
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    // Opening the archive made its window active; the click returns to the main window, whose menu
    // is used next.
    ASSERT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Setup", "Archives..."}).ok());
    // Without a box on the screen, the checks of disabled windows below would have nothing to
    // show, so the test stops here.
    ASSERT_NE(m.message(), "");
    EXPECT_FALSE(IsWindowEnabled(search));
    EXPECT_FALSE(IsWindowEnabled(*m.driver().find_window("Office archive")));
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_TRUE(IsWindowEnabled(search));
    EXPECT_TRUE(IsWindowEnabled(*m.driver().find_window("Office archive")));
    EXPECT_FALSE(IsWindowEnabled(results));
}

TEST(DesktopSession, Screenshots) {
    DesktopMachine m;
    // With the entry left in, the start would log in at once and there would be no log-in dialog
    // to photograph.
    WriteProfileString("ORDANO", "OrdanoUser", nullptr);
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    const std::filesystem::path artifacts(ORDANO_ARTIFACTS);
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.driver().type("demo").ok());
    EXPECT_TRUE(m.driver().screenshot(artifacts / "desktop_login_1025.png").ok());
    ASSERT_TRUE(m.driver().press("Log in").ok());
    ASSERT_TRUE(m.driver().menu(kDesktop, {"Actions", "Exit..."}).ok());
    EXPECT_TRUE(m.driver().screenshot(artifacts / "desktop_exit_1009.png").ok());
    ASSERT_TRUE(m.driver().press("Cancel").ok());
}

} // namespace
} // namespace ordano::testing
