// Scenarios driven as a user would, through the driver: the mouse reaching
// the right window, double clicks, capture during a drag, moving, sizing,
// minimizing and restoring by the frame, the scroll bar, and timers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/gdi/framebuffer.h"
#include "winsys/gdi/gdi_types.h"
#include "winsys/user/message_constants.h"
#include "winsys/user/window_constants.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

class WindowManagement : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("PROBE").ok());
        probe = m.window("Probe");
        ASSERT_NE(probe, 0);
        m.journal().clear();
    }
    POINT client_origin() { return m.machine().windows().tree().client_origin(probe); }
    bool iconic() { return (m.machine().windows().tree().find(probe)->style & WS_MINIMIZE) != 0; }

    ScenarioMachine m{clock_and_probe()};
    HWND probe = 0;
};

TEST_F(WindowManagement, ClickReachesTheWindowUnderThePointInClientCoordinates) {
    const POINT o = client_origin();
    ASSERT_TRUE(m.driver().click(o.x + 10, o.y + 20).ok());
    ASSERT_TRUE(m.driver().click_in("Probe", 33, 44).ok());
    ASSERT_TRUE(m.driver().right_click(o.x + 5, o.y + 6).ok());
    EXPECT_THAT(m.lines("WM_LBUTTONDOWN"), ElementsAre("WM_LBUTTONDOWN 10,20", "WM_LBUTTONDOWN 33,44"));
    EXPECT_THAT(m.lines("WM_RBUTTONDOWN"), ElementsAre("WM_RBUTTONDOWN 5,6"));
}

TEST_F(WindowManagement, DoubleClickOnADoubleClickClassGivesButtonDoubleClick) {
    ASSERT_TRUE(m.driver().double_click_in("Probe", 12, 13).ok());
    EXPECT_THAT(m.lines("WM_LBUTTON"), ElementsAre("WM_LBUTTONDOWN 12,13", "WM_LBUTTONUP 12,13",
                                                   "WM_LBUTTONDBLCLK 12,13", "WM_LBUTTONUP 12,13"));
    // Two clicks made as two commands are two single clicks, even at one instant.
    m.journal().clear();
    ASSERT_TRUE(m.driver().click_in("Probe", 12, 13).ok());
    ASSERT_TRUE(m.driver().click_in("Probe", 12, 13).ok());
    EXPECT_TRUE(m.lines("WM_LBUTTONDBLCLK").empty());
}

TEST_F(WindowManagement, DragWithCaptureKeepsMessagesGoingToTheCapturingWindow) {
    const POINT o = client_origin();
    // From inside the window to far outside it, past its right edge and below the screen's middle.
    ASSERT_TRUE(m.driver().drag(o.x + 10, o.y + 10, o.x + 410, o.y + 330).ok());
    const auto moves = m.lines("WM_MOUSEMOVE");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back(), "WM_MOUSEMOVE 410,330");
    EXPECT_THAT(m.lines("WM_LBUTTONUP"), ElementsAre("WM_LBUTTONUP 410,330"));
    EXPECT_EQ(m.machine().windows().input().capture(), 0);
}

TEST_F(WindowManagement, CaptionDragMovesTheWindowAndFrameDragSizesIt) {
    const RECT before = m.rect(probe);
    ASSERT_TRUE(m.driver().drag(before.left + 80, before.top + 12, before.left + 130, before.top + 52).ok());
    RECT after = m.rect(probe);
    EXPECT_EQ(after.left, before.left + 50);
    EXPECT_EQ(after.top, before.top + 40);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_FALSE(m.lines("WM_MOVE").empty());

    // The bottom-right corner: both edges follow the mouse.
    ASSERT_TRUE(m.driver().drag(after.right - 2, after.bottom - 2, after.right + 38, after.bottom + 18).ok());
    const RECT sized = m.rect(probe);
    EXPECT_EQ(sized.right, after.right + 40);
    EXPECT_EQ(sized.bottom, after.bottom + 20);
    EXPECT_EQ(sized.left, after.left);

    // Sizing stops at the smallest window the system allows.
    ASSERT_TRUE(m.driver().drag(sized.right - 2, sized.top + 100, sized.left - 300, sized.top + 100).ok());
    EXPECT_EQ(m.rect(probe).right - m.rect(probe).left, 100); // SM_CXMINTRACK
}

TEST_F(WindowManagement, MinimizeButtonMakesAnIconAndDoubleClickRestoresIt) {
    const RECT normal = m.rect(probe);
    // The minimize button sits left of the maximize button at the caption's right end.
    const int button = m.machine().windows().settings().metrics.size_button;
    ASSERT_TRUE(m.driver().click(normal.right - 4 - button - button / 2, normal.top + 10).ok());
    EXPECT_TRUE(iconic());
    const RECT icon = m.rect(probe);
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_GT(icon.top, 768 / 2); // along the bottom of the screen

    ASSERT_TRUE(m.driver().double_click(icon.left + 16, icon.top + 16).ok());
    EXPECT_FALSE(iconic());
    EXPECT_EQ(m.rect(probe).left, normal.left);
    EXPECT_EQ(m.rect(probe).bottom, normal.bottom);
    EXPECT_FALSE(m.lines("WM_QUERYOPEN").empty());
    EXPECT_THAT(m.lines("WM_SYSCOMMAND"),
                ElementsAre("WM_SYSCOMMAND " + std::to_string(SC_MINIMIZE),
                            // Pressing an icon picks it up to move it; the double click opens it.
                            "WM_SYSCOMMAND " + std::to_string(SC_MOVE), "WM_SYSCOMMAND " + std::to_string(SC_RESTORE)));
}

TEST_F(WindowManagement, ScrollBarSendsEveryRequestAndTracksTheThumb) {
    const RECT client = m.machine().windows().tree().screen_client(probe);
    const int bar_x = client.right + 8;
    // Arrows, then the page below the thumb; each press ends with SB_ENDSCROLL.
    ASSERT_TRUE(m.driver().click(bar_x, client.top + 5).ok());
    ASSERT_TRUE(m.driver().click(bar_x, client.bottom - 5).ok());
    ASSERT_TRUE(m.driver().click(bar_x, client.bottom - 30).ok());
    EXPECT_THAT(m.lines("WM_VSCROLL"), ElementsAre("WM_VSCROLL 0 0", "WM_VSCROLL 8 0", "WM_VSCROLL 1 0",
                                                   "WM_VSCROLL 8 0", "WM_VSCROLL 3 0", "WM_VSCROLL 8 0"));
    // The thumb (at position 0, just under the up arrow) dragged to the bottom of the track.
    m.journal().clear();
    ASSERT_TRUE(m.driver().drag(bar_x, client.top + 24, bar_x, client.bottom + 40).ok());
    const auto requests = m.lines("WM_VSCROLL");
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests.front().rfind("WM_VSCROLL 5 ", 0), 0u); // SB_THUMBTRACK while it moves
    EXPECT_EQ(requests[requests.size() - 2], "WM_VSCROLL 4 100"); // SB_THUMBPOSITION at the end of the range
    EXPECT_EQ(requests.back(), "WM_VSCROLL 8 0");
    EXPECT_EQ(m.machine().windows().scroll_state(probe, SB_VERT)->pos, 100);
}

TEST(TimerScenario, TimersFallDueOnTheVirtualClockOnlyWhenItMoves) {
    ScenarioMachine m{clock_and_probe()};
    ASSERT_TRUE(m.driver().start("PROBE timer").ok());
    ASSERT_TRUE(m.driver().wait_idle().ok());
    EXPECT_TRUE(m.lines("WM_TIMER").empty());
    ASSERT_TRUE(m.driver().advance(249).ok());
    EXPECT_TRUE(m.lines("WM_TIMER").empty());
    ASSERT_TRUE(m.driver().advance(1).ok());
    EXPECT_EQ(m.lines("WM_TIMER").size(), 1u);
    // Each period on the way is delivered, not one for the whole jump.
    ASSERT_TRUE(m.driver().advance(1000).ok());
    EXPECT_EQ(m.lines("WM_TIMER").size(), 5u);
}

TEST(DriverWindows, ListingAndExpectationsNameTheWindows) {
    ScenarioMachine m{clock_and_probe()};
    ASSERT_TRUE(m.driver().start("PROBE").ok());
    const std::string listing = m.driver().describe_windows();
    EXPECT_NE(listing.find("class \"Probe\" title \"Probe\" rect (100,100)-(400,300) visible enabled active"),
              std::string::npos)
        << listing;
    EXPECT_TRUE(m.driver().find_window("probe").has_value()); // title or class, any case
    EXPECT_FALSE(m.driver().find_window("Nothing").has_value());
    EXPECT_FALSE(m.driver().click_in("Nothing", 1, 1).ok());
    EXPECT_FALSE(m.driver().start("NOSUCH.EXE").ok());
}

TEST(DriverSession, ExitWindowsEndsTheSessionWhenEveryWindowAgrees) {
    ScenarioMachine m{clock_and_probe()};
    ASSERT_TRUE(m.driver().start("PROBE").ok());
    EXPECT_TRUE(m.driver().exit_windows());
    EXPECT_TRUE(m.driver().session_over());
    EXPECT_EQ(m.machine().scheduler().task_count(), 0u);
}

} // namespace
} // namespace ordano::scenarios
