// The item calls of a dialog: numbers in texts, check boxes and radio
// buttons by id, texts, messages to items.
#include "tests/winsys/user/dialogs/dialog_machine.h"

#include <gtest/gtest.h>

#include "winsys/user/user_api.h"

namespace winsys::user::dialogs::testing {
namespace {

// Makes a modeless dialog for each test in a task that goes on reading messages; the tests then
// call the item functions on it directly. The loop has no IsDialogMessage, so dialog keys do not
// work here.
class DialogItems : public ::testing::Test {
  protected:
    void SetUp() override {
        m.run([this] {
            dlg = CreateDialogParam(m.library(), MAKEINTRESOURCE(kSample), 0, probe_procedure, as_param(probe));
            MSG msg; // the dialog lives as long as its task
            while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        });
        ASSERT_NE(dlg, 0);
    }
    DialogMachine m;
    Probe probe;
    HWND dlg = 0;
};

TEST_F(DialogItems, NumbersAreReadWithTheTranslatedFlag) {
    struct Case {
        const char* text;
        BOOL is_signed;
        BOOL translated;
        UINT value;
    };
    // UINT holds 16 bits: 65535 is the largest unsigned value, and signed numbers run from -32768
    // to 32767, with -1 coming back as 0xFFFF. Blanks around the digits are skipped; a letter
    // after them, a blank between them, an empty text or too large a number gives 0 and FALSE.
    const Case cases[] = {
        {"42", FALSE, TRUE, 42},      {"  42  ", FALSE, TRUE, 42},     {"65535", FALSE, TRUE, 65535},
        {"65536", FALSE, FALSE, 0},   {"-1", FALSE, FALSE, 0},         {"-1", TRUE, TRUE, 0xFFFF},
        {"-32768", TRUE, TRUE, 0x8000}, {"32768", TRUE, FALSE, 0},     {"12a", FALSE, FALSE, 0},
        {"", FALSE, FALSE, 0},        {"4 2", FALSE, FALSE, 0},        {"99999999999", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dlg, kNumber, c.text);
        // 99 is neither TRUE nor FALSE, so a call that leaves the flag unwritten is noticed.
        BOOL translated = 99;
        EXPECT_EQ(GetDlgItemInt(dlg, kNumber, &translated, c.is_signed), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    BOOL translated = 99;
    EXPECT_EQ(GetDlgItemInt(dlg, 4242, &translated, FALSE), 0u);
    EXPECT_EQ(translated, FALSE);

    char text[16];
    // -5 and 65531 are the same 16 bits (65536 - 5); the last argument alone decides which is
    // written.
    SetDlgItemInt(dlg, kNumber, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(dlg, kNumber, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dlg, kNumber, 65531, FALSE);
    GetDlgItemText(dlg, kNumber, text, sizeof text);
    EXPECT_STREQ(text, "65531");
}

TEST_F(DialogItems, ButtonsAndTextsById) {
    CheckDlgButton(dlg, kCheck, 1);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kCheck), 1u);
    // Checks the last id given and clears the others from kRadioA to kRadioB, so the second call
    // undoes the first.
    CheckRadioButton(dlg, kRadioA, kRadioB, kRadioB);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioA), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioB), 1u);
    CheckRadioButton(dlg, kRadioA, kRadioB, kRadioA);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioA), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, kRadioB), 0u);

    SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    EXPECT_EQ(SendDlgItemMessage(dlg, kList, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, 4242, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(GetDlgItem(dlg, 4242), 0);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, kApply)), kApply);

    SetDlgItemText(dlg, kName, "a longer name");
    // Five bytes take four characters and the closing null; the count returned leaves out the
    // null.
    char small[5] = {};
    EXPECT_EQ(GetDlgItemText(dlg, kName, small, sizeof small), 4);
    EXPECT_STREQ(small, "a lo");
    // Filled beforehand to show that a missing item still sets the text to empty.
    char missing[4] = "xyz";
    EXPECT_EQ(GetDlgItemText(dlg, 4242, missing, sizeof missing), 0);
    EXPECT_STREQ(missing, "");
}

TEST_F(DialogItems, TabAndGroupNeighbours) {
    HWND name = GetDlgItem(dlg, kName);
    EXPECT_EQ(GetNextDlgTabItem(dlg, name, FALSE), GetDlgItem(dlg, kCheck));
    // kName is the first tab stop, so going back wraps to the last, kApply.
    EXPECT_EQ(GetNextDlgTabItem(dlg, name, TRUE), GetDlgItem(dlg, kApply));
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, kRadioA), FALSE), GetDlgItem(dlg, kRadioB));
    EXPECT_EQ(GetNextDlgGroupItem(dlg, GetDlgItem(dlg, kRadioB), FALSE), GetDlgItem(dlg, kRadioA));
    EnableWindow(GetDlgItem(dlg, kCheck), FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dlg, name, FALSE), GetDlgItem(dlg, kRadioA));
}

} // namespace
} // namespace winsys::user::dialogs::testing
