// The dialog's keyboard interface, driven by key presses: Tab and Shift+Tab,
// the arrows within a group, Enter, Esc, mnemonics, the default push button.
#include "tests/winsys/user/dialogs/dialog_machine.h"

#include <gtest/gtest.h>

#include "winsys/user/user_api.h"

namespace winsys::user::dialogs::testing {
namespace {

// Each test starts with the modal dialog open and its focus on kName. The task stays inside
// DialogBoxParam, so probe.result keeps its starting value, -100, until a key or click ends the
// dialog.
class DialogKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        m.run([this] {
            probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe));
        });
        ASSERT_NE(probe.dialog, 0);
    }
    // A failed assertion leaves this helper, not the calling test, which goes on with its next
    // line.
    void key(const char* keys) { ASSERT_TRUE(m.driver().key(keys).ok()) << keys; }
    int focus_id() { return GetDlgCtrlID(GetFocus()); }
    UINT checked(int id) { return IsDlgButtonChecked(probe.dialog, id); }

    DialogMachine m;
    Probe probe;
};

TEST_F(DialogKeyboard, TabVisitsTheTabStopsInTemplateOrderAndGoesRound) {
    std::vector<int> order;
    for (int i = 0; i < 9; ++i) {
        key("tab");
        order.push_back(focus_id());
    }
    // Starting from kName, nine presses visit the nine stops and come back to it. kRadioB is
    // absent: the arrows reach it, not Tab.
    EXPECT_EQ(order, (std::vector<int>{kCheck, kRadioA, kList, kCombo, kNumber, 1, 2, kApply, kName}));
    key("shift+tab");
    EXPECT_EQ(focus_id(), kApply);
    key("shift+tab");
    EXPECT_EQ(focus_id(), 2);
    EXPECT_EQ(probe.result, -100);
}

TEST_F(DialogKeyboard, EnterPressesTheDefaultButtonOrTheFocusedPushButton) {
    // Tab to Apply: a focused push button takes Enter, and looks like the default.
    for (int i = 0; i < 8; ++i) key("tab");
    ASSERT_EQ(focus_id(), kApply);
    // The buttons tell their look through WM_GETDLGCODE: while kApply has the focus it answers as
    // the default push button and OK, id 1, as an ordinary one.
    EXPECT_NE(SendDlgItemMessage(probe.dialog, kApply, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    EXPECT_NE(SendDlgItemMessage(probe.dialog, 1, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON, 0);
    key("enter");
    // The dialog is still open because probe_procedure ends it for ids 1 and 2 and merely records
    // others.
    EXPECT_EQ(probe.commands, std::vector<int>{kApply});
    // Back in the edit, OK is the default again.
    key("tab");
    ASSERT_EQ(focus_id(), kName);
    EXPECT_NE(SendDlgItemMessage(probe.dialog, 1, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    key("enter");
    EXPECT_EQ(probe.result, 1);
}

TEST_F(DialogKeyboard, EscapeIsCancel) {
    key("escape");
    EXPECT_EQ(probe.result, 2);
}

TEST_F(DialogKeyboard, TheDefaultIdCanBeMovedAndADisabledDefaultDoesNothing) {
    // The answer packs the id into the low word and DC_HASDEFID into the high word.
    EXPECT_EQ(SendMessage(probe.dialog, DM_GETDEFID, 0, 0), MAKELONG(1, DC_HASDEFID));
    SendMessage(probe.dialog, DM_SETDEFID, kApply, 0);
    EXPECT_EQ(SendMessage(probe.dialog, DM_GETDEFID, 0, 0), MAKELONG(kApply, DC_HASDEFID));
    EXPECT_NE(SendDlgItemMessage(probe.dialog, kApply, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    // The focus is in the edit, which is no push button, so Enter goes to the default id, now
    // kApply.
    key("enter");
    EXPECT_EQ(probe.commands, std::vector<int>{kApply});
    EnableWindow(GetDlgItem(probe.dialog, kApply), FALSE);
    key("enter");
    // The list has not grown: the second Enter found its default disabled and fell back to no
    // other button.
    EXPECT_EQ(probe.commands, std::vector<int>{kApply});
    EXPECT_EQ(probe.result, -100);
}

TEST_F(DialogKeyboard, ArrowsMoveWithinTheRadioGroupAndTheCheckFollows) {
    // The mnemonic both focuses and checks kRadioA; the group holds two buttons, so a second step
    // down is already the way round.
    key("alt+x");
    EXPECT_EQ(focus_id(), kRadioA);
    EXPECT_EQ(checked(kRadioA), 1u);
    key("down");
    EXPECT_EQ(focus_id(), kRadioB);
    EXPECT_EQ(checked(kRadioA), 0u);
    EXPECT_EQ(checked(kRadioB), 1u);
    key("down"); // round within the group, never out of it
    EXPECT_EQ(focus_id(), kRadioA);
    EXPECT_EQ(checked(kRadioA), 1u);
    key("up");
    EXPECT_EQ(focus_id(), kRadioB);
}

TEST_F(DialogKeyboard, MnemonicsFocusTheirControlAndPressButtons) {
    key("alt+c");
    EXPECT_EQ(focus_id(), kCheck);
    EXPECT_EQ(checked(kCheck), 1u);
    // A label's mnemonic goes to the control after it.
    key("alt+n");
    EXPECT_EQ(focus_id(), kName);
    key("alt+g");
    EXPECT_EQ(focus_id(), kRadioA);
    EXPECT_EQ(checked(kRadioA), 0u) << "a group box's mnemonic only moves the focus";
    // Where the focus takes no characters, a plain letter is a mnemonic...
    key("c");
    EXPECT_EQ(checked(kCheck), 0u);
    key("p");
    // Three clicks so far: Alt+C checked kCheck, the plain c unchecked it, and p pressed Apply.
    // Moving the focus with Alt+N and Alt+G added none.
    EXPECT_EQ(probe.commands, (std::vector<int>{kCheck, kCheck, kApply}));
    // ...and in an edit it is text.
    key("alt+n");
    ASSERT_TRUE(m.driver().type("cp").ok());
    char text[16] = {};
    GetDlgItemText(probe.dialog, kName, text, sizeof text);
    EXPECT_STREQ(text, "cp");
    EXPECT_EQ(checked(kCheck), 0u);
    EXPECT_EQ(probe.commands, (std::vector<int>{kCheck, kCheck, kApply}));
}

TEST_F(DialogKeyboard, TheMouseWorksTheSameControls) {
    // The driver clicks at screen coordinates, which GetWindowRect gives, so the centre needs no
    // conversion.
    auto centre_of = [&](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(probe.dialog, id), &r);
        return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
    };
    POINT p = centre_of(kCheck);
    ASSERT_TRUE(m.driver().click(p.x, p.y).ok());
    EXPECT_EQ(checked(kCheck), 1u);
    EXPECT_EQ(focus_id(), kCheck);
    p = centre_of(kRadioB);
    ASSERT_TRUE(m.driver().click(p.x, p.y).ok());
    EXPECT_EQ(checked(kRadioB), 1u);
    p = centre_of(1);
    ASSERT_TRUE(m.driver().click(p.x, p.y).ok());
    EXPECT_EQ(probe.result, 1);
}

} // namespace
} // namespace winsys::user::dialogs::testing
