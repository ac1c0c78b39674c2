// The driver's pieces for the desktop's mouse rules, with the PEER Mouser:
// the left button pressed, moved and released on its own lines, keys held
// across the lines that follow, and the cursor a program sets, as `cursor`
// names it and a screenshot with the cursor shows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/display/screenshot.h"
#include "winsys/user/input_api.h"
#include "winsys/user/window_api.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test gets its own machine with PEER already running in its mouse mode. The journal is
// emptied after the start, so m.lines() returns only what the test's own input caused. The fatal
// assertions in SetUp keep a test body from running when the program or its window did not come
// up.
class MouseAndKeysScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("PEER mouse").ok());
        ASSERT_NE(m.window("Mouser"), 0);
        m.clear_journal();
    }
    ScenarioMachine m{probe_and_peer()};
};

TEST_F(MouseAndKeysScenario, APressFiveMovesAndAReleaseGiveExactlyFiveMovesWithTheButtonAndNoDoubleClick) {
    // A click just before at the same place: the press of its own is no second half.
    ASSERT_TRUE(m.driver().click_in("Mouser", 20, 20).ok());
    // Drops the lines of the click above, which would otherwise stand ahead of the drag in the
    // exact list below.
    m.clear_journal();
    const auto run = m.run("mouse-down-in Mouser 20 20\n"
                           "mouse-move-in Mouser 21 20\n"
                           "mouse-move-in Mouser 22 21\n"
                           "mouse-move-in Mouser 23 22\n"
                           "mouse-move-in Mouser 24 23\n"
                           "mouse-move-in Mouser 25 24\n"
                           "mouse-up-in Mouser 25 24\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The list is exact and takes in whatever PEER journals with this prefix, so an extra move or
    // a double-click message would fail it. The release line has no MK_LBUTTON because the flags
    // of a button message give the state after the change.
    EXPECT_THAT(m.lines("Mouser: WM_"),
                ElementsAre("Mouser: WM_LBUTTONDOWN 20,20 MK_LBUTTON", "Mouser: WM_MOUSEMOVE 21,20 MK_LBUTTON",
                            "Mouser: WM_MOUSEMOVE 22,21 MK_LBUTTON", "Mouser: WM_MOUSEMOVE 23,22 MK_LBUTTON",
                            "Mouser: WM_MOUSEMOVE 24,23 MK_LBUTTON", "Mouser: WM_MOUSEMOVE 25,24 MK_LBUTTON",
                            "Mouser: WM_LBUTTONUP 25,24"));
}

TEST_F(MouseAndKeysScenario, HeldKeysAreCarriedByClicksAsMkFlagsAndGetKeyState) {
    // Each click lands on its own point, so a journal line can be matched to its step: 30,30 with
    // shift, 31,31 with both keys, 32,32 with ctrl alone, 33,33 with neither. The MK_ flags come
    // with the message, while "shift down" and "ctrl down" are the key state PEER reads for
    // itself.
    const auto run = m.run("key-down shift\n"
                           "click-in Mouser 30 30\n"
                           "key-down ctrl\n"
                           "click-in Mouser 31 31\n"
                           "key-up shift\n"
                           "click-in Mouser 32 32\n"
                           "key-up ctrl\n"
                           "click-in Mouser 33 33\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(m.lines("Mouser: WM_LBUTTONDOWN"),
                ElementsAre("Mouser: WM_LBUTTONDOWN 30,30 MK_LBUTTON MK_SHIFT, shift down",
                            "Mouser: WM_LBUTTONDOWN 31,31 MK_LBUTTON MK_SHIFT MK_CONTROL, shift down, ctrl down",
                            "Mouser: WM_LBUTTONDOWN 32,32 MK_LBUTTON MK_CONTROL, ctrl down",
                            "Mouser: WM_LBUTTONDOWN 33,33 MK_LBUTTON"));
}

TEST_F(MouseAndKeysScenario, AChordStruckWhileShiftIsHeldLeavesItDown) {
    ASSERT_TRUE(m.driver().key_down("shift").ok());
    // The chord presses shift itself. If its end also let shift up, the click that follows would
    // arrive without MK_SHIFT.
    ASSERT_TRUE(m.driver().key("shift+a").ok());
    ASSERT_TRUE(m.driver().click_in("Mouser", 5, 5).ok());
    EXPECT_THAT(m.lines("Mouser: WM_LBUTTONDOWN"), ElementsAre("Mouser: WM_LBUTTONDOWN 5,5 MK_LBUTTON MK_SHIFT, shift down"));
}

TEST_F(MouseAndKeysScenario, KeyUpOfAKeyNotHeldFailsNamingTheKeysHeldAndKeysHeldAtTheEndComeUp) {
    auto run = m.run("key-down ctrl\nkey-down a\nkey-up shift\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("line 3: key-up: shift is not held (ctrl, a held)"));
    // A script that fails leaves its keys down, listed in the order they were pressed. The later
    // script that succeeds ends with none held.
    EXPECT_THAT(m.driver().held_keys(), ElementsAre("ctrl", "a"));
    EXPECT_FALSE(m.driver().key_up("alt").ok());
    ASSERT_TRUE(m.driver().release_held().ok());
    EXPECT_THAT(m.driver().held_keys(), IsEmpty());
    // release_held also empties the driver's own list, so letting ctrl up a second time is refused
    // like any key not held.
    EXPECT_FALSE(m.driver().key_up("ctrl").ok());
    // A script that ends with keys and the button held lets them up first.
    run = m.run("key-down shift\nmouse-down-in Mouser 40 40\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(m.driver().held_keys(), IsEmpty());
    // GetAsyncKeyState sets the top bit of its signed 16-bit result while the key is down, so a
    // negative value means down and zero or more means up.
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
    // The script never moved the mouse after pressing, so the release made at its end falls on the
    // point of the press.
    EXPECT_THAT(m.lines("Mouser: WM_LBUTTONUP"), ElementsAre("Mouser: WM_LBUTTONUP 40,40"));
    // The button's own errors.
    EXPECT_FALSE(m.driver().mouse_up(10, 10).ok());
    // With the button down, another press and a whole click are both refused. The mouse_up_in that
    // follows still succeeds, which shows that the refusals left the button held.
    ASSERT_TRUE(m.driver().mouse_down_in("Mouser", 1, 1).ok());
    EXPECT_FALSE(m.driver().mouse_down(10, 10).ok());
    EXPECT_FALSE(m.driver().click(10, 10).ok());
    ASSERT_TRUE(m.driver().mouse_up_in("Mouser", 1, 1).ok());
}

TEST_F(MouseAndKeysScenario, CursorNamesTheCursorTheProgramSetsThroughADragAndTheHourglassAndItsHiding) {
    // The seven cursor lines match the seven lines of output in order: at rest, after the press,
    // during the drag outside the window, after the release, after the right click, after "h" and
    // after "s". The whole output is compared, so no other command may print anything.
    const auto run = m.run("cursor\n"
                           "mouse-down-in Mouser 50 50\n"
                           "cursor\n"
                           "mouse-move-in Mouser 80 60\n"
                           "mouse-move 700 500\n" // outside the window: the capture holds
                           "cursor\n"
                           "mouse-up 700 500\n"
                           "cursor\n"
                           "right-click 600 150\n"
                           "cursor\n"
                           "key h\n"
                           "cursor\n"
                           "key s\n"
                           "cursor\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "cursor: IDC_ARROW\n"
                          "cursor: PEER 10\n"
                          "cursor: PEER 10\n"
                          "cursor: IDC_ARROW\n"
                          "cursor: IDC_WAIT\n"
                          "cursor: hidden\n"
                          "cursor: IDC_WAIT\n");
}

TEST_F(MouseAndKeysScenario, AScreenshotWithTheCursorShowsItsPictureWithTheHotSpotAtTheMouse) {
    const auto shots = std::filesystem::path(ORDANO_ARTIFACTS);
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(m.driver().mouse_down_in("Mouser", 50, 50).ok());
    ASSERT_TRUE(m.driver().mouse_move_in("Mouser", 120, 90).ok());
    // The shots are taken before the button comes up, because the release brings the arrow back
    // and PEER's cursor 10 would be gone.
    ASSERT_TRUE(m.driver().screenshot_with_cursor(shots / "drag_with_cursor.png").ok());
    ASSERT_TRUE(m.driver().screenshot(shots / "drag_without_cursor.png").ok());
    ASSERT_TRUE(m.driver().screenshot_with_cursor(shots / "drag_with_cursor_window.png", "Mouser").ok());
    ASSERT_TRUE(m.driver().mouse_up_in("Mouser", 120, 90).ok());
    const auto with = winsys::display::read_png(shots / "drag_with_cursor.png");
    const auto without = winsys::display::read_png(shots / "drag_without_cursor.png");
    ASSERT_TRUE(with.ok() && without.ok());
    // The mouse was placed in client coordinates, but the full-screen pictures are indexed from
    // the corner of the screen, so the point is converted before pixels are read.
    POINT at{120, 90};
    ClientToScreen(m.window("Mouser"), &at);
    // PEER's cursor 10: black at its hot spot (the tip), white inside, clear beside.
    EXPECT_EQ(with->at(at.x, at.y), 0xFF000000u);
    EXPECT_EQ(with->at(at.x + 1, at.y + 2), 0xFFFFFFFFu);
    // A clear pixel of the cursor must let the screen through, so it is compared with the plain
    // shot and not with a fixed colour.
    EXPECT_EQ(with->at(at.x + 5, at.y + 1), without->at(at.x + 5, at.y + 1));
    // Shows that the black found at this point in the other shot came from the cursor and not from
    // the window beneath it.
    EXPECT_EQ(without->at(at.x, at.y), 0xFFFFFFFFu); // the window's white, no cursor in the plain shot
}

} // namespace
} // namespace ordano::scenarios
