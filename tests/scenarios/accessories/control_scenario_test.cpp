// CONTROL.EXE as a person uses it: the Desktop dialog of its Settings menu
// sets the icon spacing (WIN.INI, the system metric, a change notice to
// every window); bad input beeps and keeps the field; Cancel changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "outside/accessories/control/control_module.h"
#include "tests/scenarios/accessories/accessory_programs.h"
#include "winsys/windows.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ControlPanel {
    ScenarioMachine m{accessories_and_ini_probe()};
    ControlPanel() {
        EXPECT_TRUE(m.driver().start("INIPROBE listen").ok());
        EXPECT_TRUE(m.driver().start("CONTROL").ok());
        EXPECT_TRUE(m.driver().menu("Control Panel", {"Settings", "Desktop..."}).ok());
        m.journal().clear();
        m.driver().take_beeps();
    }
    // The text of the dialog's icon spacing field.
    std::string field() {
        const auto dialog = m.driver().find_window("Desktop");
        return dialog ? text_of(GetDlgItem(*dialog, 200)) : "(no dialog)";
    }
    static std::string text_of(HWND hwnd) {
        char text[32] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
};

TEST(ControlScenario, OkSetsTheIconSpacingInWinIniAndTheMetricAndTellsEveryWindow) {
    ControlPanel c;
    // The fresh WIN.INI's spacing, selected, so typing replaces it.
    EXPECT_EQ(c.field(), "75");
    ASSERT_TRUE(c.m.driver().type("100").ok());
    ASSERT_TRUE(c.m.driver().press("OK").ok());
    EXPECT_FALSE(c.m.driver().find_window("Desktop"));
    EXPECT_EQ(win_ini("Desktop", "IconSpacing"), "100");
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 100);
    EXPECT_THAT(c.m.journal(), ElementsAre("WM_WININICHANGE Desktop"));
    EXPECT_THAT(c.m.driver().take_beeps(), IsEmpty());
}

TEST(ControlScenario, ASpacingThatIsNoNumberOrOutOfRangeBeepsAndKeepsTheField) {
    for (const char* typed : {"abc", "31", "513", "1e2", "-40"}) {
        SCOPED_TRACE(typed);
        ControlPanel c;
        const std::string before = ordano::testing::read_host_file(win_ini_file(c.m));
        ASSERT_TRUE(c.m.driver().type(typed).ok());
        ASSERT_TRUE(c.m.driver().press("OK").ok());
        EXPECT_THAT(c.m.driver().take_beeps(), ElementsAre(0u));
        EXPECT_EQ(c.field(), typed);
        EXPECT_EQ(ordano::testing::read_host_file(win_ini_file(c.m)), before);
        EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 75);
        EXPECT_THAT(c.m.journal(), IsEmpty());
        // The field is selected again: the next try replaces it and goes through.
        ASSERT_TRUE(c.m.driver().type("512").ok());
        ASSERT_TRUE(c.m.driver().press("OK").ok());
        EXPECT_EQ(win_ini("Desktop", "IconSpacing"), "512");
    }
}

TEST(ControlScenario, CancelWritesNothing) {
    ControlPanel c;
    const std::string before = ordano::testing::read_host_file(win_ini_file(c.m));
    ASSERT_TRUE(c.m.driver().type("200").ok());
    ASSERT_TRUE(c.m.driver().press("Cancel").ok());
    EXPECT_FALSE(c.m.driver().find_window("Desktop"));
    EXPECT_EQ(ordano::testing::read_host_file(win_ini_file(c.m)), before);
    EXPECT_EQ(GetSystemMetrics(SM_CXICONSPACING), 75);
    EXPECT_THAT(c.m.journal(), IsEmpty());
}

TEST(ControlScenario, TheSpacingTypedIsReadStrictly) {
    using ordano::outside::control::icon_spacing_from_text;
    EXPECT_EQ(icon_spacing_from_text(" 32 "), 32);
    EXPECT_EQ(icon_spacing_from_text("512"), 512);
    for (const char* bad : {"", " ", "31", "513", "0100x", "1 00", "+64", "99999"})
        EXPECT_EQ(icon_spacing_from_text(bad), std::nullopt) << bad;
}

TEST(ControlScenario, Screenshot) {
    ControlPanel c;
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(c.m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "control_desktop.png").ok());
}

} // namespace
} // namespace ordano::scenarios
