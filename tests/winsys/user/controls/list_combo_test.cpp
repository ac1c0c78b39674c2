/*
 * Drives list boxes, combo boxes and scroll bars as a person would and checks the state they
 * report and what they tell their parent. Items go in by messages from the host; clicks and keys
 * then go through the input queue of the headless machine, which runs until idle after each. Rows
 * are found from the item height the control reports, so clicks do not depend on the font. What
 * the parent heard is recorded in order and cleared before a step that needs a fresh record.
 */
#include "control_machine.h"

#include <gtest/gtest.h>

namespace winsys::user::controls::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kSelChange = std::to_string(LBN_SELCHANGE);

int item_height(ControlMachine& m, HWND list) { return static_cast<int>(m.send(list, LB_GETITEMHEIGHT)); }

// Rows follow this order in a list without sorting; a sorting list places each string itself, so
// indices must then be taken from the sorted order.
void fill(ControlMachine& m, HWND list, std::initializer_list<const char*> items) {
    for (const char* item : items) m.send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// The control writes indices into the buffer and answers how many. A negative answer, LB_ERR,
// becomes 0 and gives an empty vector. The buffer holds 32 indices, enough for the short lists
// here.
std::vector<INT> selected(ControlMachine& m, HWND list) {
    std::vector<INT> out(32);
    const LRESULT n = m.send(list, LB_GETSELITEMS, static_cast<WPARAM>(out.size()), reinterpret_cast<LPARAM>(out.data()));
    out.resize(static_cast<std::size_t>(std::max<LRESULT>(n, 0)));
    return out;
}

// LB_GETTEXT is given no buffer size, so item texts must stay under 128 characters with their
// terminator. If the call fails the zeroed buffer gives an empty string.
std::string item_text(ControlMachine& m, HWND list, int index) {
    char buffer[128] = {};
    m.send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

TEST(ListBox, SortedSingleSelectionByMouseAndKeyboard) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_STANDARD, 10, 10, 150, 100, 20); });
    HWND list = m.control(20);
    // Sorted, the rows are Apple, banana, fig, pear, numbered 0 to 3, and the indices below refer
    // to these.
    fill(m, list, {"pear", "Apple", "fig", "banana"});
    EXPECT_EQ(item_text(m, list, 0), "Apple");
    EXPECT_EQ(item_text(m, list, 3), "pear");
    m.send(list, LB_SETITEMDATA, 2, 0x12345678);
    EXPECT_EQ(m.send(list, LB_GETITEMDATA, 2), 0x12345678);

    const int h = item_height(m, list);
    // One full row plus half of the next is the middle of row 1, "banana".
    m.click(list, 20, h + h / 2);
    EXPECT_EQ(m.send(list, LB_GETCURSEL), 1);
    m.press(VK_DOWN);
    EXPECT_EQ(m.send(list, LB_GETCURSEL), 2);
    m.type("p");
    EXPECT_EQ(m.send(list, LB_GETCURSEL), 3) << "a letter goes to the next item it begins";
    m.press(VK_HOME);
    EXPECT_EQ(m.send(list, LB_GETCURSEL), 0);
    m.double_click(list, 20, h / 2);
    // The four selection changes come from the click, Down, the letter and Home. The double click
    // adds none, because row 0 was selected already, and sends just its own notification.
    EXPECT_EQ(m.heard().of(20),
              (Lines{std::to_string(LBN_SETFOCUS), kSelChange, kSelChange, kSelChange, kSelChange,
                     std::to_string(LBN_DBLCLK)}));

    // The program's changes are not told.
    m.heard().clear();
    EXPECT_EQ(m.send(list, LB_SETCURSEL, 2), 2);
    // A start of -1 searches from the first item. "BAN" finds "banana", so the search takes a
    // beginning of the text and ignores case; the exact search below needs the whole text but
    // ignores case too.
    EXPECT_EQ(m.send(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BAN")), 1);
    EXPECT_EQ(m.send(list, LB_GETCURSEL), 1);
    EXPECT_TRUE(m.heard().of(20).empty());
    EXPECT_EQ(m.send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FIG")), 2);
    // Deleting answers with the number of items left, 3, not with an index.
    EXPECT_EQ(m.send(list, LB_DELETESTRING, 1), 3);
    EXPECT_EQ(m.send(list, LB_GETCURSEL), LB_ERR) << "the selected item went";
    // With three items, index 7 must be refused before the buffer is touched, as it is null.
    EXPECT_EQ(m.send(list, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(nullptr)), LB_ERR);
}

TEST(ListBox, ExtendedSelectionByShiftAndCtrlClicks) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_NOTIFY | LBS_EXTENDEDSEL, 10, 10, 150, 200, 21); });
    HWND list = m.control(21);
    fill(m, list, {"0", "1", "2", "3", "4", "5"});
    const int h = item_height(m, list);
    // The middle of row i. All six rows must fit in the window's height, since clicks are not
    // preceded by scrolling.
    auto row = [&](int i) { return i * h + h / 2; };
    m.click(list, 10, row(1));
    m.click(list, 10, row(3), true);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{1, 2, 3}));
    // Ctrl adds row 5 without dropping the others and makes it the new anchor, which the Shift+Up
    // below starts from.
    m.click(list, 10, row(5), false, true);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{1, 2, 3, 5}));
    EXPECT_EQ(m.send(list, LB_GETSELCOUNT), 4);
    // The range now runs from the anchor 5 to 4 and replaces the earlier selection, so 1, 2 and 3
    // are dropped.
    m.press(VK_UP, true);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{4, 5})) << "Shift+Up extends from the anchor";
    m.click(list, 10, row(0));
    EXPECT_EQ(selected(m, list), (std::vector<INT>{0}));
    EXPECT_EQ(m.send(list, LB_SETCURSEL, 1), LB_ERR) << "a single-selection call";
    // An index of -1 in the low word means all items, and success is answered with 0.
    EXPECT_EQ(m.send(list, LB_SETSEL, TRUE, MAKELONG(static_cast<WORD>(-1), 0)), 0);
    EXPECT_EQ(m.send(list, LB_GETSELCOUNT), 6);
}

TEST(ListBox, MultipleSelectionTogglesWithClicksAndSpace) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_NOTIFY | LBS_MULTIPLESEL, 10, 10, 150, 200, 22); });
    HWND list = m.control(22);
    fill(m, list, {"a", "b", "c", "d"});
    const int h = item_height(m, list);
    m.click(list, 10, h / 2);
    m.click(list, 10, 2 * h + h / 2);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{0, 2}));
    // Down moves only the caret, from the last clicked row 2 to row 3; the selection changes when
    // Space toggles that row.
    m.press(VK_DOWN);
    m.press(VK_SPACE);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{0, 2, 3}));
    m.click(list, 10, h / 2);
    EXPECT_EQ(selected(m, list), (std::vector<INT>{2, 3}));
}

TEST(ListBox, TabStopsTopIndexAndRedrawSwitch) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", LBS_USETABSTOPS | WS_VSCROLL, 10, 10, 150, 100, 23); });
    HWND list = m.control(23);
    INT stops[] = {175};
    EXPECT_TRUE(m.send(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    // With redraw off, the items are added without bringing the scroll bar up to date, which is
    // left for the moment redraw is turned on again.
    m.send(list, WM_SETREDRAW, FALSE);
    for (int i = 0; i < 30; ++i) {
        const std::string line = "name " + std::to_string(i) + "\thidden " + std::to_string(i);
        m.send(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(line.c_str()));
    }
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
    m.send(list, WM_SETREDRAW, TRUE);
    m.run();
    int low = 0, high = 0;
    GetScrollRange(list, SB_VERT, &low, &high);
    EXPECT_GT(high, 0) << "the scroll bar caught up when redraw came back";
    EXPECT_EQ(item_text(m, list, 4), "name 4\thidden 4") << "the tab column is kept";
    // The answer 0 means success, not the new top, which is read separately.
    EXPECT_EQ(m.send(list, LB_SETTOPINDEX, 12), 0);
    EXPECT_EQ(m.send(list, LB_GETTOPINDEX), 12);
    // Index 99 is beyond the 30 items. The refusal must leave the top at 12, as the line up below
    // then gives 11.
    EXPECT_EQ(m.send(list, LB_SETTOPINDEX, 99), LB_ERR);
    m.send(list, WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(m.send(list, LB_GETTOPINDEX), 11);
}

TEST(ListBox, SelectedItemDrawnInHighlightColours) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "listbox", "", 0, 10, 10, 150, 100, 24); });
    HWND list = m.control(24);
    fill(m, list, {"one", "two"});
    m.send(list, LB_SETCURSEL, 1);
    // The pixels come from the framebuffer, so pending painting has to be done before they are
    // read.
    m.run();
    const int h = item_height(m, list);
    // At x 140 the short texts are long over, so the pixel shows the row's background: the
    // highlight must fill the row's full width, not just the area behind the text.
    EXPECT_EQ(m.pixel(list, 140, h + h / 2), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(m.pixel(list, 140, h / 2), GetSysColor(COLOR_WINDOW));
}

TEST(ComboBox, DropDownListByMouse) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "combobox", "", CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 120, 30); });
    HWND combo = m.control(30);
    for (const char* s : {"gamma", "alpha", "beta"}) m.send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    RECT r;
    GetClientRect(combo, &r);
    // The height of 120 given at creation includes the dropped list, while the client area of the
    // closed combo is just the face.
    EXPECT_LT(r.bottom, 60) << "only the face stays in the dialog";
    m.click(combo, r.right - 5, 5);
    ASSERT_EQ(m.send(combo, CB_GETDROPPEDSTATE), TRUE);
    // The list hangs below the face: pick its second item.
    const int h = static_cast<int>(m.send(combo, CB_GETITEMHEIGHT));
    // The point is given relative to the combo but lies below its client area, on the dropped
    // list. One row and a half down is row 1, "beta", as sorting gives alpha, beta, gamma.
    m.click(combo, 20, r.bottom + 1 + h + h / 2);
    EXPECT_EQ(m.send(combo, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(m.send(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(m.text(combo), "beta");
    // The order matters as well: the list reports the selection change, then its closing, and last
    // that the choice was accepted.
    EXPECT_EQ(m.heard().of(30), (Lines{std::to_string(CBN_SETFOCUS), std::to_string(CBN_DROPDOWN),
                                       std::to_string(CBN_SELCHANGE), std::to_string(CBN_CLOSEUP),
                                       std::to_string(CBN_SELENDOK)}));
}

TEST(ComboBox, DropDownByKeyboardAndArrowsWhileClosed) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "combobox", "", CBS_DROPDOWNLIST, 10, 10, 150, 120, 31);
        child(p, "combobox", "", CBS_DROPDOWN, 10, 100, 150, 120, 32);
    });
    HWND list_combo = m.control(31), edit_combo = m.control(32);
    for (HWND c : {list_combo, edit_combo})
        for (const char* s : {"one", "two", "three"}) m.send(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SetFocus(list_combo);
    m.run();
    m.press(VK_DOWN, false, false, true); // Alt+Down
    EXPECT_EQ(m.send(list_combo, CB_GETDROPPEDSTATE), TRUE);
    // Nothing is selected yet, so the first Down goes to item 0, and Return closes the list and
    // keeps it.
    m.press(VK_DOWN);
    m.press(VK_RETURN);
    EXPECT_EQ(m.send(list_combo, CB_GETDROPPEDSTATE), FALSE);
    EXPECT_EQ(m.send(list_combo, CB_GETCURSEL), 0);
    // F4 works as a switch: the first press drops the list, the second closes it, and the
    // selection stays at 0 for the arrow test that follows.
    m.press(VK_F4);
    EXPECT_EQ(m.send(list_combo, CB_GETDROPPEDSTATE), TRUE);
    m.press(VK_F4);
    EXPECT_EQ(m.send(list_combo, CB_GETDROPPEDSTATE), FALSE);
    m.press(VK_DOWN);
    EXPECT_EQ(m.send(list_combo, CB_GETCURSEL), 1) << "arrows move the selection while closed";

    // The drop-down's edit: keys reach the combo through it, the text follows.
    SetFocus(edit_combo);
    m.run();
    // With no selection at first, the two presses go to item 0 and then 1, "two".
    m.press(VK_DOWN);
    m.press(VK_DOWN);
    EXPECT_EQ(m.text(edit_combo), "two") << "the first arrow selects the first item";
    // Cleared here so that the list below holds only what the typed letter causes.
    m.heard().clear();
    m.type("x");
    EXPECT_EQ(m.text(edit_combo), "x") << "the selected text was replaced";
    EXPECT_EQ(m.heard().of(32), (Lines{std::to_string(CBN_EDITUPDATE), std::to_string(CBN_EDITCHANGE)}));
}

TEST(ScrollBar, ArrowsAndThumbTellTheParent) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "scrollbar", "", SBS_VERT, 10, 10, 17, 200, 40); });
    HWND bar = m.control(40);
    m.send(bar, SBM_SETRANGE, TRUE, MAKELONG(0, 100));
    m.send(bar, SBM_SETPOS, 50, TRUE);
    EXPECT_EQ(m.send(bar, SBM_GETPOS), 50);
    // The bar is 200 pixels high, so y 195 falls on the arrow at its lower end.
    m.click(bar, 8, 195);
    const std::string down = "WM_VSCROLL " + std::to_string(SB_LINEDOWN) + " 50";
    const std::string end = "WM_VSCROLL " + std::to_string(SB_ENDSCROLL) + " 0";
    // Only the first and last lines are compared, which leaves room for repeats between the press
    // and the release.
    ASSERT_GE(m.heard().lines.size(), 2u);
    EXPECT_EQ(m.heard().lines.front(), down);
    EXPECT_EQ(m.heard().lines.back(), end);
    m.heard().clear();
    // The thumb of 50 sits in the middle; drag it to the top.
    m.drag(bar, {8, 100}, {8, 0});
    EXPECT_EQ(m.heard().lines.back(), end);
    // The final position comes just before the end of scrolling; tracking lines may stand before
    // it, so the record is read from the back.
    EXPECT_EQ(m.heard().lines[m.heard().lines.size() - 2], "WM_VSCROLL " + std::to_string(SB_THUMBPOSITION) + " 0");
    // The test's parent only records the request and does not set a position, so the bar still
    // answers 50 after the drag.
    EXPECT_EQ(m.send(bar, SBM_GETPOS), 50) << "the parent moves the position, not the bar";
}

TEST(ScrollBar, TheScrollCallsWithSbCtlReachTheControl) {
    ControlMachine m;
    m.start([](HWND p) { child(p, "scrollbar", "", SBS_VERT, 10, 10, 17, 200, 40); });
    HWND bar = m.control(40);
    // As the host reads and sets controls: the calls go through SendMessage.
    SetScrollRange(bar, SB_CTL, 0, 50, TRUE);
    SetScrollPos(bar, SB_CTL, 20, TRUE);
    EXPECT_EQ(m.send(bar, SBM_GETPOS), 20);
    // The range comes back in one value, low end in the low word and high end in the high word.
    EXPECT_EQ(m.send(bar, SBM_GETRANGE), MAKELONG(0, 50));
    // The range variables start at -1, a value not expected from the call, so a low end that was
    // left unwritten cannot pass for the 0 checked below.
    int pos = 0, low = -1, high = -1;
    pos = GetScrollPos(bar, SB_CTL);
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(pos, 20);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
}

} // namespace
} // namespace winsys::user::controls::testing
