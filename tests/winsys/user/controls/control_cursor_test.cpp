// The control classes' cursors on a booted machine: the I-beam over edit
// controls, the arrow over the others, and the class cursor shared by the
// edit controls of every task, as a program that swaps it relies on.
#include <gtest/gtest.h>

#include "tests/winsys/user/dialogs/dialog_machine.h"
#include "winsys/user/user_api.h"

namespace winsys::user::controls {
namespace {

using dialogs::testing::DialogMachine;

constexpr int kEdit = 1, kButton = 2;

// A top-level window "title" at (x, 40) with an edit control and a button.
void open_form(DialogMachine& m, const char* title, int x) {
    m.run([title, x] {
        HWND form = CreateWindow("static", title, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, 40, 200, 150, 0, 0, 0, nullptr);
        CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 150, 24, form, static_cast<HMENU>(kEdit), 0, nullptr);
        CreateWindow("button", "OK", WS_CHILD | WS_VISIBLE, 10, 60, 80, 24, form, static_cast<HMENU>(kButton), 0, nullptr);
    });
}

std::string cursor_over(DialogMachine& m, const char* form, int id) {
    const HWND control = GetDlgItem(*m.driver().find_window(form), id);
    RECT r;
    GetWindowRect(control, &r);
    EXPECT_TRUE(m.driver().mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2).ok());
    return m.driver().cursor();
}

TEST(ControlCursors, EditsShowTheIBeamAndTheirClassCursorIsSharedByEveryTask) {
    DialogMachine m;
    open_form(m, "First", 20);
    open_form(m, "Second", 300);
    EXPECT_EQ(cursor_over(m, "First", kEdit), "IDC_IBEAM");
    EXPECT_EQ(cursor_over(m, "First", kButton), "IDC_ARROW");
    EXPECT_EQ(cursor_over(m, "Second", kEdit), "IDC_IBEAM");

    // A third task swaps the class cursor through one edit of the first.
    const HWND first_edit = GetDlgItem(*m.driver().find_window("First"), kEdit);
    HCURSOR before = 0;
    m.run([&] { before = SetClassWord(first_edit, GCW_HCURSOR, LoadCursor(0, IDC_ARROW)); });
    EXPECT_EQ(before, LoadCursor(0, IDC_IBEAM));
    EXPECT_EQ(cursor_over(m, "Second", kEdit), "IDC_ARROW");
    EXPECT_EQ(cursor_over(m, "First", kEdit), "IDC_ARROW");

    m.run([&] { SetClassWord(first_edit, GCW_HCURSOR, before); });
    EXPECT_EQ(cursor_over(m, "Second", kEdit), "IDC_IBEAM");
}

} // namespace
} // namespace winsys::user::controls
