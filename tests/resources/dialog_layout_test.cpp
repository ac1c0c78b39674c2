// The layout check itself: each kind of fault is found, and what may lie on
// top of other controls (group boxes, frames, icon places, a closed combo
// box's list) is not taken for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/resources/dialog_layout.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

using winsys::resources::DialogControl;
using winsys::resources::DialogTemplate;

// The style argument carries just the type and extra bits, since child and visible are added here.
// The text is stored as a name even when it is empty.
DialogControl control(const char* class_name, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    DialogControl c;
    c.class_name = class_name;
    c.text = winsys::resources::ResourceName(std::string(text));
    c.id = static_cast<WORD>(id);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = WS_CHILD | WS_VISIBLE | style;
    return c;
}

// The dialog is 200 by 100 units, and the coordinates in the tests are chosen against these edges.
DialogTemplate dialog(std::vector<DialogControl> controls) {
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    d.cx = 200;
    d.cy = 100;
    d.font_size = 8;
    d.font_face = "Helv";
    d.controls = std::move(controls);
    return d;
}

bool mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (const std::string& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

TEST(DialogLayout, FindsEveryKindOfFault) {
    ordano::testing::SystemMachine machine;
    // OK ends at 170 + 40 = 210 and 90 + 14 = 104, past both edges, yet gives one line. The two
    // edit fields share x 40 to 64 and y 8 to 16. "&Apply" and "&All" both claim A, and the later
    // one is named.
    auto faults = ordano::testing::dialog_layout_faults(dialog({
        control("button", "OK", 1, 170, 90, 40, 14, BS_DEFPUSHBUTTON),
        control("edit", "", 10, 4, 4, 60, 12, 0),
        control("edit", "", 11, 40, 8, 60, 12, 0),
        control("static", "A label far too long for its place", 12, 4, 30, 30, 8, SS_LEFT),
        control("button", "&Apply", 13, 4, 50, 40, 14, BS_PUSHBUTTON),
        control("button", "&All", 14, 50, 50, 40, 14, BS_CHECKBOX),
    }));
    EXPECT_TRUE(mentions(faults, "control 1 \"OK\" reaches outside")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(mentions(faults, "control 10 overlaps control 11"));
    EXPECT_TRUE(mentions(faults, "control 12 \"A label far too long for its place\" needs"));
    EXPECT_TRUE(mentions(faults, "control 14 \"&All\" repeats the mnemonic A"));
    // The exact count also catches a fault reported twice or one found where none was planted.
    EXPECT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
}

TEST(DialogLayout, GroupBoxesFramesIconPlacesAndClosedListsMayOverlap) {
    ordano::testing::SystemMachine machine;
    // The group box surrounds several controls, and the two frames cross each other. The combo box
    // would reach from y 14 to 94, but closed it ends at 26, clear of the edit field at 30. The
    // icon place has no width, yet its text is not reported as too long. "&&Co" claims no letter,
    // which leaves C free for "&Close".
    auto faults = ordano::testing::dialog_layout_faults(dialog({
        control("button", "&Group", 20, 4, 4, 120, 60, BS_GROUPBOX),
        control("static", "", 21, 8, 14, 24, 20, SS_WHITEFRAME),
        control("static", "", 22, 16, 20, 24, 20, SS_BLACKFRAME),
        control("static", "tarnicon", 23, 10, 16, 0, 0, SS_ICON),
        control("combobox", "", 24, 40, 14, 60, 80, CBS_DROPDOWNLIST),
        control("edit", "", 25, 40, 30, 60, 12, 0),
        control("static", "&&Co", 26, 130, 4, 60, 8, SS_LEFT),
        control("static", "&Close", 27, 130, 20, 60, 8, SS_LEFT),
    }));
    // Comparing with an empty list, rather than testing for emptiness, prints the fault lines when
    // the test fails.
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST(DialogLayout, MnemonicsSkipDoubledAmpersands) {
    EXPECT_EQ(ordano::testing::mnemonic_of("Fou&nd"), 'N');
    EXPECT_EQ(ordano::testing::mnemonic_of("A && B"), 0);
    EXPECT_EQ(ordano::testing::mnemonic_of("A && &b"), 'B');
    // An "&" with nothing after it marks no letter.
    EXPECT_EQ(ordano::testing::mnemonic_of("trailing &"), 0);
}

} // namespace
