// PRINTMAN.EXE as a person and the desktop use it: its Printer menu lists
// WIN.INI's printers with the default checked, choosing one makes it the
// default and tells every window, and it follows a default printer that
// another program writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenarios/accessories/accessory_programs.h"
#include "winsys/windows.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

// Beside the fresh WIN.INI's "Generic / Text Only=TTY,LPT1:" in [devices];
// its NullPort is "None".
struct PrintManager {
    ScenarioMachine m{accessories_and_ini_probe()};
    PrintManager() {
        EXPECT_TRUE(WriteProfileString("devices", "Laser", "HPPCL,None,LPT2:"));
        EXPECT_TRUE(WriteProfileString("devices", "Nowhere", "PSCRIPT,None"));
        EXPECT_TRUE(WriteProfileString("devices", "Fax & Co", "FAX, COM1:"));
        EXPECT_TRUE(m.driver().start("INIPROBE listen").ok());
        EXPECT_TRUE(m.driver().start("PRINTMAN").ok());
        m.journal().clear();
    }
};

TEST(PrintmanScenario, ThePrinterMenuListsThePrintersWithTheDefaultCheckedAndThoseWithoutAPortGrayed) {
    PrintManager p;
    EXPECT_TRUE(p.m.driver().find_window("Print Manager"));
    EXPECT_THAT(popup_items(p.m, "Print Manager"),
                ElementsAre("Generic / Text Only [checked]", "Laser", "Nowhere [grayed]", "Fax & Co", "-", "Exit"));
    // A grayed printer cannot be chosen: the menu says so and nothing is written.
    EXPECT_FALSE(p.m.driver().menu("Print Manager", {"Printer", "Nowhere"}).ok());
    EXPECT_EQ(win_ini("windows", "device"), "Generic / Text Only,TTY,LPT1:");
    EXPECT_TRUE(p.m.journal().empty());
}

TEST(PrintmanScenario, ChoosingAPrinterWritesItWithItsFirstPortThatIsNotTheNullPortAndTellsEveryWindow) {
    PrintManager p;
    ASSERT_TRUE(p.m.driver().menu("Print Manager", {"Printer", "Laser"}).ok());
    EXPECT_EQ(win_ini("windows", "device"), "Laser,HPPCL,LPT2:");
    EXPECT_THAT(p.m.journal(), ElementsAre("WM_WININICHANGE windows"));
    EXPECT_THAT(popup_items(p.m, "Print Manager"),
                ElementsAre("Generic / Text Only", "Laser [checked]", "Nowhere [grayed]", "Fax & Co", "-", "Exit"));
    // The name's '&' is the name's, and the port is taken without its blanks.
    ASSERT_TRUE(p.m.driver().menu("Print Manager", {"Printer", "Fax & Co"}).ok());
    EXPECT_EQ(win_ini("windows", "device"), "Fax & Co,FAX,COM1:");
}

TEST(PrintmanScenario, ItFollowsADefaultPrinterWrittenByAnotherProgram) {
    PrintManager p;
    ASSERT_TRUE(p.m.driver().start("INIPROBE device laser,HPPCL,LPT2:").ok());
    // Names compare as WIN.INI's keys do.
    EXPECT_THAT(popup_items(p.m, "Print Manager"),
                ElementsAre("Generic / Text Only", "Laser [checked]", "Nowhere [grayed]", "Fax & Co", "-", "Exit"));
    // A printer added to WIN.INI meanwhile is there after the next change notice.
    WriteProfileString("devices", "Plotter", "HPGL,COM2:");
    ASSERT_TRUE(p.m.driver().start("INIPROBE device Plotter,HPGL,COM2:").ok());
    EXPECT_THAT(popup_items(p.m, "Print Manager"), ElementsAre("Generic / Text Only", "Laser", "Nowhere [grayed]",
                                                              "Fax & Co", "Plotter [checked]", "-", "Exit"));
}

TEST(PrintmanScenario, WithoutAnyPrinterTheMenuHoldsOnlyExitAndExitEndsIt) {
    ScenarioMachine m{accessories_and_ini_probe()};
    ASSERT_TRUE(WriteProfileString("devices", nullptr, nullptr));
    ASSERT_TRUE(m.driver().start("PRINTMAN").ok());
    EXPECT_THAT(popup_items(m, "Print Manager"), ElementsAre("Exit"));
    ASSERT_TRUE(m.driver().menu("Print Manager", {"Printer", "Exit"}).ok());
    EXPECT_FALSE(m.driver().find_window("Print Manager"));
}

TEST(PrintmanScenario, ASecondStartBringsTheFirstForward) {
    PrintManager p;
    ASSERT_TRUE(p.m.driver().start("INIPROBE listen").ok());
    ASSERT_TRUE(p.m.driver().start("PRINTMAN").ok());
    int managers = 0;
    for (const auto& w : p.m.driver().windows()) managers += w.depth == 0 && w.title == "Print Manager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(p.m.machine().windows().activation().active(), *p.m.driver().find_window("Print Manager"));
}

TEST(PrintmanScenario, Screenshot) {
    PrintManager p;
    ASSERT_TRUE(p.m.driver().key("alt+p").ok());
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(p.m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "printman.png").ok());
    ASSERT_TRUE(p.m.driver().key("escape escape").ok());
}

} // namespace
} // namespace ordano::scenarios
