// Choosing and carrying items as a person does: clicks with and without
// Shift and Ctrl, the keyboard focus, letters, a drag that starts only at the
// sixth move, icons moved inside their window, the keyboard move and copy
// modes, and drops that find no target.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// In the archive window, by name: Letters, Price list, Projects.
class SelectionScenario : public ::testing::Test {
  protected:
    // Leaves the archive window open for each test, which the helpers below count on: they address
    // it by name or take its handle straight from find_window. The archive is the icon at grid
    // place 0, 0 of the desktop's own window.
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
        ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
        ASSERT_NE(m.driver().find_window(kArchive), std::nullopt);
    }
    // A failed ASSERT returns from ok alone, so the calling test records the failure and runs on.
    // A step that must stop the test needs its ASSERT in the test body.
    void ok(const winsys::driver::Outcome& outcome) { ASSERT_TRUE(outcome.ok()) << outcome.error(); }
    // Looked up anew at each call, in client coordinates, so it follows an icon that was moved or
    // scrolled.
    POINT centre(std::string_view title) { return m.item(kArchive, title).centre; }
    void press_on(std::string_view title) {
        const POINT p = centre(title);
        ok(m.driver().mouse_down_in(kArchive, p.x, p.y));
    }
    // Moves with the button down, one pixel right each, from an item's centre.
    void moves(std::string_view title, int count) {
        // Read once before the loop, so the moves are counted from a fixed point: six moves end at
        // p.x + 6.
        const POINT p = centre(title);
        for (int n = 1; n <= count; ++n) ok(m.driver().mouse_move_in(kArchive, p.x + n, p.y));
    }
    void click_item(std::string_view title) {
        const POINT p = centre(title);
        ok(m.driver().click_in(kArchive, p.x, p.y));
    }
    POINT cursor() {
        POINT p;
        GetCursorPos(&p);
        return p;
    }
    POINT screen_of(POINT client) {
        ClientToScreen(*m.driver().find_window(kArchive), &client);
        return client;
    }
    DesktopMachine m;
};

// A click with Ctrl adds its item to the selection; with Shift it takes a chosen item out and puts
// an unchosen one in, one at a time and with no range. The plain click at the end replaces both
// chosen items with Letters.
TEST_F(SelectionScenario, AClickChoosesOneItemCtrlAndShiftToggle) {
    click_item("Letters");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
    ok(m.driver().key_down("ctrl"));
    click_item("Price list");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters", "Price list"));
    ok(m.driver().key_up("ctrl"));
    ok(m.driver().key_down("shift"));
    click_item("Letters");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Price list"));
    click_item("Projects");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Price list", "Projects"));
    ok(m.driver().key_up("shift"));
    click_item("Letters");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
}

TEST_F(SelectionScenario, AClickOnOneOfSeveralSelectedNarrowsTheSelectionOnRelease) {
    ok(m.driver().key_down("ctrl"));
    click_item("Letters");
    click_item("Projects");
    ok(m.driver().key_up("ctrl"));
    press_on("Projects");
    // Still both while the button is down: they may be dragged together.
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters", "Projects"));
    const POINT p = centre("Projects");
    // Released where it was pressed, with no move between, so this counts as a click and leaves
    // the pressed item as the whole selection.
    ok(m.driver().mouse_up_in(kArchive, p.x, p.y));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Projects"));
}

TEST_F(SelectionScenario, FiveMovesAreNoDragTheSixthCarriesTheSelection) {
    ok(m.driver().key_down("ctrl"));
    click_item("Letters");
    click_item("Price list");
    ok(m.driver().key_up("ctrl"));
    press_on("Letters");
    moves("Letters", 5);
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    const POINT p = centre("Letters");
    ok(m.driver().mouse_move_in(kArchive, p.x + 6, p.y));
    EXPECT_EQ(m.driver().cursor(), "KESTLANG 11");
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters", "Price list"));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().mouse_move_in(kArchive, 150, 150));
    ok(m.driver().screenshot_with_cursor(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_drag_cursor_11.png"));
    // Released on the window's own empty area: the icons move there, 10 pixels apart.
    ok(m.driver().mouse_up_in(kArchive, 150, 150));
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    // The first item lands with its centre on the release point, the next one 10 to the right and
    // 10 down: 150 becomes 160 on both axes.
    EXPECT_EQ(centre("Letters").x, 150);
    EXPECT_EQ(centre("Letters").y, 150);
    EXPECT_EQ(centre("Price list").x, 160);
    EXPECT_EQ(centre("Price list").y, 160);
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters", "Price list"));
    // Arrange Icons puts them back on the grid.
    ok(m.driver().key("F5"));
    EXPECT_EQ(centre("Letters").x, DesktopMachine::grid_point(0, 0).x);
    EXPECT_EQ(centre("Letters").y, DesktopMachine::grid_point(0, 0).y);
    EXPECT_EQ(centre("Price list").x, DesktopMachine::grid_point(1, 0).x);
}

TEST_F(SelectionScenario, OneItemIsCarriedUnderCursorTen) {
    press_on("Price list");
    moves("Price list", 6);
    EXPECT_EQ(m.driver().cursor(), "KESTLANG 10");
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    ok(m.driver().key("Escape"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    // The late release finds nothing carried. Were the drag still on, this would be a drop inside
    // the window and would put the icon at 0, 0 instead of leaving it on its grid place.
    ok(m.driver().mouse_up_in(kArchive, 0, 0));
    EXPECT_EQ(centre("Price list").x, DesktopMachine::grid_point(1, 0).x);
}

TEST_F(SelectionScenario, TabMovesTheFocusFrameSpaceChoosesLettersJump) {
    ok(m.driver().key("Tab"));
    EXPECT_EQ(m.focused(kArchive), "Letters");
    ok(m.driver().key("Tab"));
    EXPECT_EQ(m.focused(kArchive), "Price list");
    EXPECT_THAT(m.selected(kArchive), IsEmpty());
    ok(m.driver().key("shift+Tab"));
    EXPECT_EQ(m.focused(kArchive), "Letters");
    ok(m.driver().key("shift+Tab"));
    EXPECT_EQ(m.focused(kArchive), "Projects"); // wrapping backward
    ok(m.driver().key("Space"));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Projects"));
    ok(m.driver().key("Tab"));
    // Tab has wrapped forward from Projects to Letters; with Ctrl the focused item joins the
    // selection instead of replacing it.
    ok(m.driver().key("ctrl+Space"));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters", "Projects"));
    // Plain Space on Letters, already chosen, does not turn it off: it leaves the focused item as
    // the whole selection and drops Projects.
    ok(m.driver().key("Space"));
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
    // Letters in either case, wrapping; the selection stays.
    ok(m.driver().type("p"));
    EXPECT_EQ(m.focused(kArchive), "Price list");
    ok(m.driver().type("P"));
    EXPECT_EQ(m.focused(kArchive), "Projects");
    ok(m.driver().type("p"));
    EXPECT_EQ(m.focused(kArchive), "Price list");
    ok(m.driver().type("z"));
    EXPECT_EQ(m.focused(kArchive), "Price list");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
}

// Tab gives Letters the focus but does not choose it, and the keyboard move carries chosen items.
// The next test presses Space in between, and there the same key starts the move.
TEST_F(SelectionScenario, ShiftDownOnAFocusedUnselectedItemStartsNoMove) {
    ok(m.driver().key("Tab"));
    ok(m.driver().key("shift+Down"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
}

TEST_F(SelectionScenario, AKeyboardMoveGoesFifteenPixelsAKeyAndDropsWithEnter) {
    ok(m.driver().key("Tab"));
    ok(m.driver().key("Space"));
    ok(m.driver().key("shift+Down"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters"));
    EXPECT_EQ(m.driver().cursor(), "KESTLANG 10");
    const POINT start = screen_of(centre("Letters"));
    EXPECT_EQ(cursor().x, start.x);
    EXPECT_EQ(cursor().y, start.y);
    // At 15 pixels a key, four Down give 60; three Right less one Left give 2 * 15 = 30.
    for (int n = 0; n < 4; ++n) ok(m.driver().key("Down"));
    for (int n = 0; n < 3; ++n) ok(m.driver().key("Right"));
    ok(m.driver().key("Left"));
    EXPECT_EQ(cursor().x, start.x + 30);
    EXPECT_EQ(cursor().y, start.y + 60);
    const POINT from = centre("Letters");
    ok(m.driver().key("Enter"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(centre("Letters").x, from.x + 30);
    EXPECT_EQ(centre("Letters").y, from.y + 60);
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
}

TEST_F(SelectionScenario, AKeyboardMoveEndsWithAClickWhereTheIconGoes) {
    ok(m.driver().key("Tab"));
    ok(m.driver().key("Space"));
    ok(m.driver().key("shift+Right"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters"));
    // The click point decides, not the distance from the start: the icon's centre comes to lie at
    // 200, 120.
    ok(m.driver().click_in(kArchive, 200, 120));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(centre("Letters").x, 200);
    EXPECT_EQ(centre("Letters").y, 120);
    EXPECT_EQ(m.focused(kArchive), "");
}

TEST_F(SelectionScenario, EscInCopyModeClearsEveryOverlay) {
    ok(m.driver().key_down("ctrl"));
    click_item("Letters");
    click_item("Price list");
    click_item("Projects");
    ok(m.driver().key_up("ctrl"));
    ok(m.driver().key("F8"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters", "Price list", "Projects"));
    EXPECT_EQ(m.driver().cursor(), "KESTLANG 11");
    const POINT first = screen_of(centre("Letters"));
    EXPECT_EQ(cursor().x, first.x);
    EXPECT_EQ(cursor().y, first.y);
    ok(m.driver().key("Escape"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    // Idle again: Tab moves the focus as before.
    ok(m.driver().key("Tab"));
    EXPECT_EQ(m.focused(kArchive), "Letters");
}

TEST_F(SelectionScenario, CopyModeEndsWithEnterOrAClick) {
    click_item("Price list");
    ok(m.driver().key("F8"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    // A copy into its own window under its own name is refused (309): the
    // rename dialog, which cannot be made yet (307).
    ok(m.driver().key("Enter"));
    EXPECT_THAT(m.message(), HasSubstr("Out of memory"));
    ok(m.driver().press("OK"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
    // Price list is still chosen after the refusal, so F8 carries it again without a new click.
    ok(m.driver().key("F8"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Price list"));
    ok(m.driver().click_in(kArchive, 200, 120));
    ok(m.driver().press("OK"));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    // A copy is no move: the icon stays on its place.
    EXPECT_EQ(centre("Price list").x, DesktopMachine::grid_point(1, 0).x);
}

TEST_F(SelectionScenario, ADropOnABusyIconOnlyClearsTheMarks) {
    // Projects opened: its icon carries the busy mark.
    ok(m.open_at(kArchive, 2, 0));
    ok(m.driver().click_in(kArchive, 5, 5)); // the archive window active again
    // This mark belongs to the opened Projects window, not to a drag, so it must outlive the drop
    // below. The beeps so far are then taken away, so that the later check sees those of the drop
    // alone.
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Projects"));
    (void)m.driver().take_beeps();
    press_on("Letters");
    moves("Letters", 6);
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters", "Projects"));
    const POINT target = centre("Projects");
    ok(m.driver().mouse_up_in(kArchive, target.x, target.y));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Projects"));
    EXPECT_THAT(m.driver().take_beeps(), IsEmpty());
    // Though the release was in the archive's own client area, the busy icon under it keeps the
    // drop from being a move.
    EXPECT_EQ(centre("Letters").x, DesktopMachine::grid_point(0, 0).x);
}

TEST_F(SelectionScenario, APressOnABusyIconBringsItsWindowForward) {
    ok(m.open_at(kArchive, 2, 0));
    ok(m.driver().click_in(kArchive, 5, 5));
    // The archive must be the active window here, or the activation checked after the click would
    // prove nothing.
    ASSERT_EQ(GetActiveWindow(), *m.driver().find_window(kArchive));
    click_item("Projects");
    EXPECT_EQ(GetActiveWindow(), *m.driver().find_window("Projects [Section]"));
    EXPECT_THAT(m.selected(kArchive), IsEmpty());
}

TEST_F(SelectionScenario, ScreenshotOfASelectionAFocusFrameAndABusyOverlay) {
    ok(m.open_at(kArchive, 2, 0));
    ok(m.driver().click_in(kArchive, 5, 5));
    // The click leaves no focus, so two Tabs reach Price list. The three icons then show one state
    // each: Letters chosen, Price list focused, Projects busy.
    click_item("Letters");
    ok(m.driver().key("Tab"));
    ok(m.driver().key("Tab"));
    EXPECT_EQ(m.focused(kArchive), "Price list");
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Projects"));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_selection_focus_busy.png", kArchive));
}

TEST_F(SelectionScenario, ADropOnACaptionIsNoDrop) {
    press_on("Letters");
    moves("Letters", 6);
    RECT frame;
    // GetWindowRect gives screen coordinates with the caption included, which is what mouse_move
    // and mouse_up take here; mouse_move_in counts from the client area.
    GetWindowRect(*m.driver().find_window(kArchive), &frame);
    // On the window's own caption: not its client area.
    ok(m.driver().mouse_move((frame.left + frame.right) / 2, frame.top + 8));
    ok(m.driver().mouse_up((frame.left + frame.right) / 2, frame.top + 8));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(centre("Letters").x, DesktopMachine::grid_point(0, 0).x);
}

// The archive window made narrow and low by its frame: one item a row, rows
// beyond the bottom.
TEST_F(SelectionScenario, ADropWhereNoWindowIsClearsTheMarks) {
    RECT desk;
    GetWindowRect(m.main_window(), &desk);
    // A point 10 pixels in from the screen's lower right corner. The two checks below make sure
    // that it lies outside the desktop and that no window is under it; otherwise the test would
    // drop on something.
    const int x = GetSystemMetrics(SM_CXSCREEN) - 10;
    const int y = GetSystemMetrics(SM_CYSCREEN) - 10;
    ASSERT_FALSE(x < desk.right && y < desk.bottom) << "the desktop covers the whole screen";
    ASSERT_EQ(WindowFromPoint(POINT{static_cast<INT>(x), static_cast<INT>(y)}), 0);
    press_on("Letters");
    moves("Letters", 6);
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters"));
    ok(m.driver().mouse_move(x, y));
    ok(m.driver().mouse_up(x, y));
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_THAT(m.selected(kArchive), ElementsAre("Letters"));
    EXPECT_EQ(centre("Letters").x, DesktopMachine::grid_point(0, 0).x);
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
}

// Adds to the base SetUp a drag of the archive's lower right frame corner, which leaves a client
// area about 90 wide and 150 high. The items then stand in one column with their centres at 32, 96
// and 160, and a scroll bar comes.
class NarrowWindowScenario : public SelectionScenario {
  protected:
    void SetUp() override {
        SelectionScenario::SetUp();
        RECT frame;
        GetWindowRect(*m.driver().find_window(kArchive), &frame);
        RECT client;
        GetClientRect(*m.driver().find_window(kArchive), &client);
        // How far the corner must go: a client area 300 wide gives 210, and the frame shrinks by
        // the same amount as the client.
        const int narrower = client.right - 90;
        const int lower = client.bottom - 150;
        ok(m.driver().drag(frame.right - 2, frame.bottom - 2, frame.right - 2 - narrower, frame.bottom - 2 - lower));
        GetClientRect(*m.driver().find_window(kArchive), &client);
        // The scroll bar that comes takes its own width from the client area.
        ASSERT_LT(client.right, 95);
        height = client.bottom;
        // Between 96 and 160 the Tab test has something to show: the row at 32 is in view without
        // scrolling (32 <= height - 64), and the one at 96 is not (96 > height - 64).
        ASSERT_LT(height, 96 + 64);
        ASSERT_GT(height, 32 + 64);
    }
    int height = 0;
    // The y of the centre, despite the name, not of the icon's upper edge; it shrinks as the
    // window scrolls down.
    int top_of(std::string_view title) { return centre(title).y; }
};

// With a height of 150, say, the first Tab needs no scroll; the second scrolls 96 + 64 - 150 = 10
// and Price list comes to 86. Projects would need 74, but the range ends at 197 - 150 = 47, so it
// stops at 113.
TEST_F(NarrowWindowScenario, TabScrollsTheFocusedItemIntoViewByARow) {
    EXPECT_EQ(top_of("Letters"), 32);
    EXPECT_EQ(top_of("Projects"), 160);
    ok(m.driver().key("Tab"));
    EXPECT_EQ(top_of("Letters"), 32); // in view: no scroll
    ok(m.driver().key("Tab"));
    // Price list at 96 lies lower than the bottom less a row: down by 96 + 64 - bottom.
    EXPECT_EQ(top_of("Price list"), height - 64);
    ok(m.driver().key("Tab"));
    // Projects would need more than the scroll range gives: as far as it goes,
    // to a content height of the last row's bottom (160 + 32) and 5.
    EXPECT_EQ(top_of("Projects"), 160 - (197 - height));
    // Back to the first: above the top, up by top - centre + row, as far as it goes.
    ok(m.driver().key("Tab"));
    EXPECT_EQ(m.focused(kArchive), "Letters");
    EXPECT_EQ(top_of("Letters"), 32);
}

// With nothing carried, Up and Down scroll by 15 pixels instead of moving the cursor. Home, too,
// has no effect, though the window is scrolled by 30 at that point.
TEST_F(NarrowWindowScenario, UpAndDownScrollByALineLeftAndRightDoNothing) {
    ok(m.driver().key("Down"));
    EXPECT_EQ(top_of("Letters"), 32 - 15);
    ok(m.driver().key("Down"));
    EXPECT_EQ(top_of("Letters"), 32 - 30);
    ok(m.driver().key("Left"));
    ok(m.driver().key("Right"));
    ok(m.driver().key("Home"));
    EXPECT_EQ(top_of("Letters"), 32 - 30);
    ok(m.driver().key("Up"));
    EXPECT_EQ(top_of("Letters"), 32 - 15);
    ok(m.driver().key("PageDown"));
    EXPECT_LT(top_of("Letters"), 32 - 15);
    EXPECT_THAT(m.selected(kArchive), IsEmpty());
}

// Built without the fixture because the machine needs the bait option when it is made. The log is
// declared before the machine, so it outlives it and the pointer stays valid.
TEST(SelectionBaitScenario, AnotherProgramsWindowIsNoTargetAndIsNotAsked) {
    BaitLog bait;
    DesktopMachine m{DesktopMachineOptions{.bait = &bait}};
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
    ASSERT_TRUE(m.open_at(kDesktop, 0, 0).ok());
    ASSERT_TRUE(m.driver().start("C:\\ORDANO\\BAIT.EXE").ok());
    ASSERT_TRUE(m.driver().click_in(kArchive, 5, 5).ok());
    const POINT p = m.item(kArchive, "Letters").centre;
    ASSERT_TRUE(m.driver().mouse_down_in(kArchive, p.x, p.y).ok());
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(m.driver().mouse_move_in(kArchive, p.x + n, p.y).ok());
    EXPECT_THAT(m.busy(kArchive), ElementsAre("Letters"));
    // Counted after the drag has begun, so that the comparison covers the move over the other
    // window and the release there: neither may send it a command.
    const int before = bait.commands;
    ASSERT_TRUE(m.driver().mouse_move_in("Bait", 100, 80).ok());
    ASSERT_TRUE(m.driver().mouse_up_in("Bait", 100, 80).ok());
    EXPECT_EQ(bait.commands, before);
    EXPECT_THAT(m.busy(kArchive), IsEmpty());
    EXPECT_EQ(m.item(kArchive, "Letters").centre.x, DesktopMachine::grid_point(0, 0).x);
}

} // namespace
} // namespace ordano::testing
