/*
 * Drives button and static controls with simulated mouse and keyboard input and checks three
 * things: what the parent window was told, what state the control reports, and which pixels it
 * drew. Each test builds its controls in a callback that ControlMachine runs inside a task, then
 * looks them up by id. Click and pixel positions are relative to the control, not to the parent.
 */
#include "control_machine.h"

#include <gtest/gtest.h>

namespace winsys::user::controls::testing {
namespace {

using Lines = std::vector<std::string>;
// Heard::of returns notification codes as text, so the expected code is turned into text once
// here.
const std::string kClicked = std::to_string(BN_CLICKED);

TEST(Buttons, ClicksByMouseAndSpaceBar) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 80, 24, 1);
        child(p, "button", "&Auto", BS_AUTOCHECKBOX, 10, 40, 100, 16, 2);
        child(p, "button", "Manual", BS_CHECKBOX, 10, 60, 100, 16, 3);
        child(p, "button", "Three", BS_AUTO3STATE, 10, 80, 100, 16, 4);
    });
    // The windows are created inside the task, and the callback hands nothing back, so their
    // handles are fetched by id.
    HWND ok = m.control(1), autobox = m.control(2), manual = m.control(3), three = m.control(4);

    m.click(ok, 40, 12);
    // Comparing the whole list also proves that one click sends no second notification.
    EXPECT_EQ(m.heard().of(1), Lines{kClicked});
    EXPECT_EQ(GetFocus(), ok) << "a click takes the focus";

    // Pressed, then released away from it: no click.
    m.drag(ok, {40, 12}, {200, 200});
    // The release point 200,200 is well outside the 80 by 24 button, so the count stays at one.
    EXPECT_EQ(m.heard().of(1).size(), 1u);

    // The key goes to the window with the focus, which is still the OK button after the cancelled
    // press.
    m.press(VK_SPACE);
    EXPECT_EQ(m.heard().of(1).size(), 2u);

    // The first click lands on the box itself and the second on its caption. Both toggle, so the
    // state goes from 0 to 1 and back.
    m.click(autobox, 5, 8);
    EXPECT_EQ(m.send(autobox, BM_GETCHECK), 1);
    m.click(autobox, 50, 8);
    EXPECT_EQ(m.send(autobox, BM_GETCHECK), 0) << "a click on the text counts too";
    EXPECT_EQ(m.heard().of(2).size(), 2u);

    m.click(manual, 5, 8);
    EXPECT_EQ(m.send(manual, BM_GETCHECK), 0) << "the parent checks a manual box";
    EXPECT_EQ(m.heard().of(3), Lines{kClicked});
    // The test plays the parent's part here. The box only reports the click and leaves the check
    // to whoever receives it.
    m.send(manual, BM_SETCHECK, 1);
    EXPECT_EQ(m.send(manual, BM_GETCHECK), 1);
    EXPECT_TRUE(m.heard().of(3).size() == 1u) << "setting the check is no click";

    // Three clicks go once round the cycle: checked, grayed, then unchecked again.
    for (LRESULT expect : {1, 2, 0}) {
        m.click(three, 5, 8);
        EXPECT_EQ(m.send(three, BM_GETCHECK), expect);
    }
    // The box is unchecked at this point after its two clicks, so a reading of 1 must come from
    // this message.
    EXPECT_EQ(m.send(autobox, BM_SETCHECK, 2), 0);
    EXPECT_EQ(m.send(autobox, BM_GETCHECK), 1) << "a two-state box takes 2 as checked";
}

// WS_GROUP marks where a group begins, so 11 to 13 form one and 21 opens the next.
TEST(Buttons, AutomaticRadioButtonsKeepOneCheckedPerGroup) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 16, 11);
        child(p, "button", "B", BS_AUTORADIOBUTTON, 10, 30, 80, 16, 12);
        child(p, "button", "C", BS_AUTORADIOBUTTON, 10, 50, 80, 16, 13);
        child(p, "button", "X", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 80, 16, 21);
    });
    // The button of the other group is checked first. If the later clicks reached beyond their own
    // group, they would clear it.
    m.click(m.control(21), 5, 8);
    m.click(m.control(11), 5, 8);
    // Checking C must clear A without any help from the parent.
    m.click(m.control(13), 5, 8);
    EXPECT_EQ(m.send(m.control(11), BM_GETCHECK), 0);
    EXPECT_EQ(m.send(m.control(12), BM_GETCHECK), 0);
    EXPECT_EQ(m.send(m.control(13), BM_GETCHECK), 1);
    EXPECT_EQ(m.send(m.control(21), BM_GETCHECK), 1) << "another group is left alone";
    // The reply is masked because it may carry other flags too.
    EXPECT_EQ(m.send(m.control(13), WM_GETDLGCODE) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
}

TEST(Buttons, LookOfDefaultPushButtonAndCheckedBox) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "button", "Yes", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 1);
        child(p, "button", "No", BS_PUSHBUTTON, 100, 10, 80, 24, 2);
        child(p, "button", "Box", BS_CHECKBOX, 10, 40, 80, 16, 3);
    });
    const COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Column 40 is the middle of the top edge, away from the corners, which are drawn differently.
    EXPECT_EQ(m.pixel(m.control(1), 40, 0), black);
    EXPECT_EQ(m.pixel(m.control(1), 40, 1), black) << "the default button's frame is two pixels";
    EXPECT_EQ(m.pixel(m.control(2), 40, 1), light) << "the other one's is one";
    EXPECT_NE(m.pixel(m.control(2), 0, 0), black) << "corners are left out";
    EXPECT_EQ(m.pixel(m.control(2), 40, 12), face);
    HWND box = m.control(3);
    // The colour is taken before the check is set, so the two readings show that the cross caused
    // the change.
    const COLORREF centre_before = m.pixel(box, 7, 8);
    m.send(box, BM_SETCHECK, 1);
    // Setting the check does not guarantee that it is already on the screen. The run lets
    // outstanding painting finish before the pixel is read.
    m.run();
    EXPECT_EQ(centre_before, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(m.pixel(box, 7, 8), GetSysColor(COLOR_WINDOWTEXT)) << "the cross";
}

TEST(Statics, LetClicksThroughAndRepaintNewText) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "static", "Label", SS_LEFT, 10, 10, 100, 16, 5);
        child(p, "static", "", SS_BLACKFRAME, 10, 40, 32, 32, 6);
    });
    // The whole list is compared below, so this also shows that the statics send no WM_COMMAND of
    // their own.
    m.click(m.control(6), 16, 16);
    m.click(m.control(5), 4, 4);
    EXPECT_EQ(m.heard().lines, (Lines{"WM_LBUTTONDOWN", "WM_LBUTTONDOWN"})) << "the parent gets clicks on statics";
    SetWindowText(m.control(5), "Other");
    m.run();
    EXPECT_EQ(m.text(m.control(5)), "Other");
    // The first point is on the left edge of the 32 by 32 frame and the second in its middle.
    EXPECT_EQ(m.pixel(m.control(6), 0, 10), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(m.pixel(m.control(6), 16, 16), GetSysColor(COLOR_BTNFACE)) << "a frame leaves its inside to the parent";
}

} // namespace
} // namespace winsys::user::controls::testing
