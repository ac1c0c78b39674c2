/*
 * Runs whole edit controls inside the headless machine: a person's keys, clicks and drags go in
 * through the input queue, and the text, selection and notifications are read back by messages.
 * Each test builds its controls in the parent window, finds them by id and gives one the focus,
 * since keys go to the focus window. The tests cover multi-line editing, the clipboard between two
 * edits, styles and limits, a parent that rewrites the text from its own handler, and scrolling.
 */
#include "control_machine.h"

#include "winsys/kernel/memory/memory_api.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace winsys::user::controls::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string kUpdate = std::to_string(EN_UPDATE);
const std::string kChange = std::to_string(EN_CHANGE);

// EM_GETSEL packs the start in the low word and the end in the high word, lower position first:
// after Shift+Ctrl+Left the caret is at 6 and the anchor at 11, yet the pair reads (6, 11).
std::pair<int, int> selection(ControlMachine& m, HWND edit) {
    const LRESULT r = m.send(edit, EM_GETSEL);
    return {LOWORD(r), HIWORD(r)};
}

TEST(Edit, MultiLineEditingSession) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "edit", "", ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_BORDER | WS_VSCROLL, 10, 10, 300, 120, 7);
    });
    HWND e = m.control(7);
    m.click(e, 5, 5);
    // An assertion that stops the test here, because without the focus the typing below would go
    // elsewhere and each later check would fail for the wrong reason.
    ASSERT_EQ(GetFocus(), e);
    m.type("hello world\nsecond");
    EXPECT_EQ(m.text(e), "hello world\r\nsecond");
    EXPECT_EQ(m.send(e, EM_GETLINECOUNT), 2);
    EXPECT_EQ(m.send(e, EM_LINEINDEX, 1), 13);
    EXPECT_EQ(m.send(e, EM_GETMODIFY), TRUE);

    // Up, End, then Shift+Ctrl+Left selects "world"; Ctrl+C copies it.
    m.press(VK_UP);
    // End is needed because Up keeps to the column of the caret, which stood after the 6 letters
    // of "second" and not at the end of "hello world".
    m.press(VK_END);
    m.press(VK_LEFT, true, true);
    EXPECT_EQ(selection(m, e), std::make_pair(6, 11));
    m.press('C', false, true);
    // Ctrl+End, Enter, Ctrl+V.
    m.press(VK_END, false, true);
    m.press(VK_RETURN);
    m.press('V', false, true);
    EXPECT_EQ(m.text(e), "hello world\r\nsecond\r\nworld");
    // Backspace twice, Home, Delete.
    m.press(VK_BACK);
    m.press(VK_BACK);
    // The two Backspaces leave "wor". Home puts the caret before the "w" and Delete takes it,
    // which leaves "or" with the caret at the line's start, as the join below needs.
    m.press(VK_HOME);
    m.press(VK_DELETE);
    EXPECT_EQ(m.text(e), "hello world\r\nsecond\r\nor");
    // Backspace at a line start joins the lines: CR LF goes as one.
    m.press(VK_BACK);
    EXPECT_EQ(m.text(e), "hello world\r\nsecondor");

    // EM_GETLINE reads the room in the buffer from its first WORD, so the size must be stored
    // there before each call. The answer is the count of characters copied, 8 here, and the string
    // is built from that count and not from a terminator.
    char line[32] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(m.send(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 8);
    EXPECT_EQ(std::string(line, 8), "secondor");
    // EM_LINELENGTH takes a character position, not a line number: position 3 lies in "hello
    // world", hence 11.
    EXPECT_EQ(m.send(e, EM_LINELENGTH, 3), 11);
    EXPECT_EQ(m.send(e, EM_LINEFROMCHAR, 14), 1);

    // Each change told as EN_UPDATE then EN_CHANGE.
    const Lines heard = m.heard().of(7);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::to_string(EN_SETFOCUS));
    EXPECT_EQ(heard[1], kUpdate);
    EXPECT_EQ(heard[2], kChange);
}

TEST(Edit, MouseSelectionAndClipboardBetweenEdits) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "edit", "abcdef", ES_AUTOHSCROLL | WS_BORDER, 10, 10, 200, 20, 1);
        child(p, "edit", "", ES_AUTOHSCROLL | WS_BORDER, 10, 40, 200, 20, 2);
    });
    HWND a = m.control(1), b = m.control(2);
    // Drag from the start to the far right selects everything.
    m.drag(a, {1, 5}, {190, 5});
    EXPECT_EQ(selection(m, a), std::make_pair(0, 6));
    m.press(VK_DELETE, true); // Shift+Delete cuts
    EXPECT_EQ(m.text(a), "");
    m.click(b, 5, 5);
    m.press(VK_INSERT, true); // Shift+Insert pastes
    EXPECT_EQ(m.text(b), "abcdef");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT)) << "text is offered in both sets";

    // Shift+click extends from the caret.
    m.send(b, EM_SETSEL, 0, MAKELONG(1, 1));
    m.click(b, 190, 5, true);
    EXPECT_EQ(selection(m, b), std::make_pair(1, 6));
    // Ctrl+Insert copies the selection; the program reads it back.
    m.press(VK_INSERT, false, true);
    // The data handle belongs to the clipboard, so the text is compared before CloseClipboard and
    // the handle is not freed here.
    ASSERT_TRUE(OpenClipboard(0));
    const char* text = static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT)));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "bcdef");
    CloseClipboard();
}

TEST(Edit, StylesLimitAndReadOnly) {
    ControlMachine m;
    m.start([](HWND p) {
        child(p, "edit", "", ES_AUTOHSCROLL | ES_UPPERCASE, 10, 10, 200, 20, 1);
        child(p, "edit", "fixed", ES_AUTOHSCROLL | ES_READONLY, 10, 40, 200, 20, 2);
        child(p, "edit", "", 0, 10, 70, 40, 20, 3); // no horizontal scroll: the width bounds it
    });
    HWND upper = m.control(1), ro = m.control(2), narrow = m.control(3);
    m.send(upper, EM_LIMITTEXT, 4);
    m.click(upper, 5, 5);
    m.type("abcdef");
    EXPECT_EQ(m.text(upper), "ABCD");
    const Lines heard = m.heard().of(1);
    // The notification is searched for, not compared by place, because the focus and the accepted
    // letters are reported to the parent as well.
    EXPECT_NE(std::find(heard.begin(), heard.end(), std::to_string(EN_MAXTEXT)), heard.end());

    m.click(ro, 5, 5);
    m.type("zz");
    m.press(VK_BACK);
    EXPECT_EQ(m.text(ro), "fixed");
    EXPECT_EQ(m.send(ro, EM_GETMODIFY), FALSE);
    // Still selectable and copyable.
    m.press(VK_HOME);
    m.press(VK_END, true);
    EXPECT_EQ(selection(m, ro), std::make_pair(0, 5));

    m.click(narrow, 2, 5);
    m.type("wwwwwwwwwwwwwwwwwwww");
    const std::string kept = m.text(narrow);
    // How many letters fit in 40 pixels depends on the font, so only the bounds are checked: some
    // were taken, and not all 20.
    EXPECT_LT(kept.size(), 20u);
    EXPECT_GT(kept.size(), 0u);
}

// A parent that filters digits from its EN_CHANGE, rewriting the text each
// time, even when nothing changes: the edit must not tell it again.
LRESULT CALLBACK digit_filter(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Here WM_COMMAND carries the control's id in WPARAM, with the notification code in the high
    // word and the window handle in the low word of LPARAM.
    if (message == WM_COMMAND && wparam == 9 && HIWORD(lparam) == EN_CHANGE) {
        HWND edit = static_cast<HWND>(LOWORD(lparam));
        char text[64] = {};
        GetWindowText(edit, text, sizeof text);
        std::string digits;
        for (const char* c = text; *c != '\0'; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        SetWindowText(edit, digits.c_str());
        // Setting the text puts the caret at 0, so it is moved back to the end. Otherwise the "2"
        // of "a1b2" would be typed before the "1" and the result would be "21".
        SendMessage(edit, EM_SETSEL, 0, MAKELONG(digits.size(), digits.size()));
    }
    // Passing the message on after the rewrite lets the parent still record each notification,
    // which the test counts.
    return parent_procedure(hwnd, message, wparam, lparam);
}

TEST(Edit, ChangeNotificationOnProgramTextWithoutRecursion) {
    ControlMachine m;
    m.start([](HWND p) {
        // The filter goes in before the child is made, so it handles whatever the edit sends from
        // the start.
        SetWindowLongPtr(p, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(digit_filter));
        child(p, "edit", "", ES_AUTOHSCROLL, 10, 10, 200, 20, 9);
    });
    HWND e = m.control(9);
    m.click(e, 5, 5);
    // The text after each key and its rewrite is "", "1", "1" and "12". The letters count as
    // changes too, since the edit has taken them before the parent removes them.
    m.type("a1b2");
    EXPECT_EQ(m.text(e), "12");
    const Lines heard = m.heard().of(9);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), kChange), 4) << "one EN_CHANGE per key, none for the parent's own rewrite";
    m.heard().clear();
    SetWindowText(e, "77x");
    m.run();
    EXPECT_EQ(m.text(e), "77");
    EXPECT_EQ(m.heard().of(9), (Lines{kUpdate, kChange})) << "a program's text is told once";
    // Both the program's text and the parent's rewrite are set by program, which clears the
    // modified flag the typing had set.
    EXPECT_EQ(m.send(e, EM_GETMODIFY), FALSE);
}

TEST(Edit, ScrolledByVerticalScrollRequests) {
    ControlMachine m;
    m.start([](HWND p) {
        // Forty lines that each end in a break make 41, the last one empty, so the highest line
        // index is 40.
        std::string text;
        for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
        child(p, "edit", text.c_str(), ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_READONLY, 10, 10, 200, 100, 4);
    });
    HWND e = m.control(4);
    EXPECT_EQ(m.send(e, EM_GETFIRSTVISIBLELINE), 0);
    m.send(e, WM_VSCROLL, SB_LINEDOWN);
    m.send(e, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(m.send(e, EM_GETFIRSTVISIBLELINE), 2);
    m.send(e, WM_VSCROLL, SB_BOTTOM);
    // The bottom puts the last line at the top of the window, not at its foot, so the first
    // visible line can reach 40.
    EXPECT_EQ(m.send(e, EM_GETFIRSTVISIBLELINE), 40);
    m.send(e, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(50, 0));
    EXPECT_EQ(m.send(e, EM_GETFIRSTVISIBLELINE), 20);
    // The line count is a signed word: -5 is cast to WORD for MAKELONG and must be read back as
    // negative, so 20 becomes 15.
    m.send(e, EM_LINESCROLL, 0, MAKELONG(static_cast<WORD>(-5), 0));
    EXPECT_EQ(m.send(e, EM_GETFIRSTVISIBLELINE), 15);
    // Ctrl+End brings the caret's line into view.
    m.click(e, 5, 5);
    m.press(VK_END, false, true);
    // A loose bound, since the number of lines that fit in the window depends on the font.
    EXPECT_GT(m.send(e, EM_GETFIRSTVISIBLELINE), 30);
}

} // namespace
} // namespace winsys::user::controls::testing
