// The sample dialog, one control of every kind, worked by a user once only
// with the keyboard and once only with the mouse; the program writes what
// the controls hold when OK ends the dialog.
#include <gtest/gtest.h>

#include "tests/scenarios/ui/programs/ui_programs.h"
#include "winsys/user/controls/control_messages.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/user_api.h"

namespace ordano::scenarios::ui {
namespace {

constexpr int kName = 101, kCheck = 102, kRadioY = 104, kList = 105, kCombo = 106, kScroll = 107, kApply = 108,
              kNumber = 109;

POINT centre(const RECT& r) { return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)}; }

class SampleDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = m.run("start SAMPLE\nexpect-window Sample\n");
        ASSERT_EQ(opened.status, 0) << opened.output;
    }
    void click(POINT p) {
        auto clicked = m.driver().click(p.x, p.y);
        ASSERT_TRUE(clicked.ok()) << clicked.error();
    }
    void type(const char* text) {
        auto typed = m.driver().type(text);
        ASSERT_TRUE(typed.ok()) << typed.error();
    }
    int item_height(int id, UINT message) {
        return static_cast<int>(SendMessage(m.control("Sample", id), message, 0, 0));
    }

    ScenarioMachine m{with_ui_programs()};
};

TEST_F(SampleDialog, DrivenOnlyByKeyboard) {
    // The focus starts in the name edit; Tab visits the tab stops in order.
    auto run = m.run("type Ada\n"
                     "key tab\n"          // the check box
                     "key space\n"
                     "key tab\n"          // the radio group, on X
                     "key down\n"         // Y, checked as the focus moves
                     "key tab\n"          // the list
                     "key down down\n"
                     "key tab\n"          // the combo box, on Red
                     "key down\n"
                     "key tab\n"          // the number edit
                     "type 42\n"
                     "key enter\n"        // the default button, OK
                     "expect-no-window Sample\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(m.journal(), (Journal{"values name=Ada check=1 radio=Y list=Banana combo=Green scroll=0 number=42",
                                    "result 1"}));
}

TEST_F(SampleDialog, EscapeLeavesItUnchanged) {
    auto run = m.run("type Ada\nkey escape\nexpect-no-window Sample\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(m.journal(), Journal{"result 2"});
}

TEST_F(SampleDialog, DrivenOnlyByMouse) {
    click(centre(m.control_rect("Sample", kName)));
    type("Bob");
    click(centre(m.control_rect("Sample", kCheck)));
    click(centre(m.control_rect("Sample", kRadioY)));

    // The third line of the list.
    const RECT list = m.control_rect("Sample", kList);
    const int line = item_height(kList, LB_GETITEMHEIGHT);
    click(POINT{static_cast<INT>(list.left + 10), static_cast<INT>(list.top + 1 + 2 * line + line / 2)});

    // A press on the drop-down list's face drops the list; the third line is taken.
    const RECT combo = m.control_rect("Sample", kCombo);
    click(centre(combo));
    ASSERT_EQ(SendMessage(m.control("Sample", kCombo), CB_GETDROPPEDSTATE, 0, 0), TRUE);
    const int row = item_height(kCombo, CB_GETITEMHEIGHT);
    click(POINT{static_cast<INT>(combo.left + 10), static_cast<INT>(combo.bottom + 1 + 2 * row + row / 2)});
    ASSERT_EQ(SendMessage(m.control("Sample", kCombo), CB_GETDROPPEDSTATE, 0, 0), FALSE);

    // The scroll bar: its right arrow three times, then the page beyond the thumb.
    const RECT bar = m.control_rect("Sample", kScroll);
    const int arrow = bar.bottom - bar.top;
    for (int i = 0; i < 3; ++i) click(POINT{static_cast<INT>(bar.right - arrow / 2), static_cast<INT>((bar.top + bar.bottom) / 2)});
    click(POINT{static_cast<INT>(bar.right - arrow - 2), static_cast<INT>((bar.top + bar.bottom) / 2)});

    click(centre(m.control_rect("Sample", kNumber)));
    type("7");
    click(centre(m.control_rect("Sample", kApply)));
    click(centre(m.control_rect("Sample", IDOK)));
    EXPECT_FALSE(m.driver().find_window("Sample").has_value());
    EXPECT_EQ(m.journal(), (Journal{"apply", "values name=Bob check=1 radio=Y list=Cherry combo=Blue scroll=8 number=7",
                                    "result 1"}));
}

} // namespace
} // namespace ordano::scenarios::ui
