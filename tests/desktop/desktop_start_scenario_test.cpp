// The desktop started as a person starts it: who is logged in from the
// command line or WIN.INI, what the first screen shows, a second start, and
// the item windows opened from the desktop's places.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string caption_after_first_click(DesktopMachine& m) {
    // The title waits for the first click, key or menu.
    EXPECT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    char title[81] = {};
    GetWindowText(m.main_window(), title, sizeof title);
    return title;
}

TEST(DesktopStart, TheFirstWordOfTheCommandLineInLowerCaseLogsIn) {
    DesktopMachine m;
    WriteProfileString("ORDANO", "OrdanoUser", nullptr);
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE    DEMO  SECOND WORD").ok());
    ASSERT_NE(m.main_window(), 0);
    EXPECT_TRUE(IsWindowVisible(m.main_window()));
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(caption_after_first_click(m), "Ordano Desktop of: demo");
}

TEST(DesktopStart, WithoutACommandLineOrdanoUserLogsIn) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    char title[81] = {};
    GetWindowText(m.main_window(), title, sizeof title);
    EXPECT_STREQ(title, "ORDANO - the document desktop");
    EXPECT_EQ(caption_after_first_click(m), "Ordano Desktop of: demo");
}

TEST(DesktopStart, ANameOfTwentyFiveCharactersIsNoUser) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE abcdefghijklmnopqrstuvwxy").ok());
    EXPECT_EQ(m.message(), "Logging in abcdefghijklmnopqrstuvwxy|No such user.");
    // The main window stays hidden until someone is logged in.
    EXPECT_FALSE(IsWindowVisible(m.main_window()));
}

TEST(DesktopStart, AnUnknownUserIsRefusedWithTheLibrarysMessage) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE nobody").ok());
    EXPECT_THAT(m.message(), HasSubstr("Logging in nobody|"));
    EXPECT_FALSE(IsWindowVisible(m.main_window()));
}

TEST(DesktopStart, ASecondStartOnlyActivatesTheFirst) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    const HWND first = m.main_window();
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\NOTEPAD.EXE").ok());
    ASSERT_NE(GetActiveWindow(), first);
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    EXPECT_EQ(m.titles_of_class(kDesktop).size(), 1u);
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST(DesktopStart, ThePlacesOpenTheirWindowsAndCloseBack) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // First row: the archive, the wastebasket, the templates, the printer.
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Office archive"));
    ASSERT_TRUE(m.open_at(kDesktop, 1, 0).ok());
    ASSERT_TRUE(m.open_at(kDesktop, 2, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Templates", "Wastebasket", "Office archive"));
    const auto closed = m.driver().menu("Wastebasket", {"System", "Close"});
    ASSERT_TRUE(closed.ok()) << closed.error();
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Templates", "Office archive"));
    // Opening an open place only activates its window.
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Office archive", "Templates"));
}

TEST(DesktopStart, ACompartmentOpensInAWindowTitledWithItsType) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    // In the archive: Letters, Price list, Projects (by name).
    ASSERT_TRUE(m.open_at("Office archive", 2, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow), ElementsAre("Projects [Section]", "Office archive"));
    ASSERT_TRUE(m.open_at("Projects [Section]", 0, 0).ok());
    EXPECT_THAT(m.titles_of_class(kItemWindow),
                ElementsAre("Reports [Binder]", "Projects [Section]", "Office archive"));
}

TEST(DesktopStart, F6StepsThroughTheDesktopsWindowsInTheirOrder) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    // Only the main window: nothing happens.
    ASSERT_TRUE(m.driver().key("F6").ok());
    EXPECT_EQ(GetActiveWindow(), m.main_window());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.open_at(kDesktop, 2, 0).ok());
    char title[81] = {};
    auto active = [&] {
        GetWindowText(GetActiveWindow(), title, sizeof title);
        return std::string(title);
    };
    ASSERT_EQ(active(), "Templates");
    // Slot order: the main window, the archive, the templates; round again.
    ASSERT_TRUE(m.driver().key("F6").ok());
    EXPECT_EQ(active(), "Ordano Desktop of: demo");
    ASSERT_TRUE(m.driver().key("F6").ok());
    EXPECT_EQ(active(), "Office archive");
}

TEST(DesktopStart, Screenshot) {
    DesktopMachine m;
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.click_at("Office archive", 0, 0).ok());
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_archive.png").ok());
}

} // namespace
} // namespace ordano::testing
