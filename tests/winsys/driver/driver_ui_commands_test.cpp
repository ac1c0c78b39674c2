// The driver's commands for menus, buttons and message boxes, and the script
// lines that run them, against a booted machine with tasks of its own.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/winsys/user/dialogs/dialog_machine.h"
#include "winsys/driver/script_command.h"
#include "winsys/driver/script_runner.h"
#include "winsys/user/menus/menu_api.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/user_api.h"

namespace winsys::driver {
namespace {

using user::dialogs::testing::DialogMachine;
using user::dialogs::testing::Probe;
using user::dialogs::testing::as_param;
using user::dialogs::testing::probe_procedure;
namespace ids = user::dialogs::testing;

// WM_COMMAND carries these ids in wparam, so a recorded value tells which item was chosen. They
// must differ from each other and from 99, the id open_menu_app gives to Help.
constexpr WORD kNew = 10, kSave = 11, kLocked = 12, kLarge = 20;

// WM_COMMAND ids the "Menu App" window got; one window per test.
std::vector<WORD>& commands() {
    // A window procedure is a plain function with no way to reach the fixture, so the list is
    // static. It outlives a single test, which is why SetUp empties it.
    static std::vector<WORD> got;
    return got;
}

LRESULT CALLBACK app_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) {
        commands().push_back(wparam);
        return 0;
    }
    // Messages other than WM_COMMAND get the standard treatment. TheSystemMenuClosesTheWindow
    // depends on this, since closing and destroying the window is left to DefWindowProc.
    return DefWindowProc(hwnd, message, wparam, lparam);
}

class DriverUi : public ::testing::Test {
  protected:
    void SetUp() override { commands().clear(); }

    // A window "Menu App" with File (New, Save, a grayed Locked, View > Large) and Help.
    void open_menu_app() {
        m.run([] {
            WNDCLASS wc{};
            wc.lpfnWndProc = app_procedure;
            // A window class names a system colour as its index plus one, so that index 0 is not
            // taken for a null brush.
            wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "MenuApp";
            RegisterClass(&wc);
            // The menus are built from the inside out: with MF_POPUP, AppendMenu takes the handle
            // of the submenu in place of an id, so view must exist before file, and file before
            // bar.
            HMENU view = CreatePopupMenu();
            AppendMenu(view, MF_STRING, kLarge, "&Large");
            HMENU file = CreatePopupMenu();
            // The ampersand marks the underlined letter and the tab starts the key hint. The tests
            // ask for plain "New", so the driver has to see past both.
            AppendMenu(file, MF_STRING, kNew, "&New\tCtrl+N");
            AppendMenu(file, MF_STRING, kSave, "&Save");
            AppendMenu(file, MF_STRING | MF_GRAYED, kLocked, "Lo&cked");
            AppendMenu(file, MF_POPUP, view, "&View");
            HMENU bar = CreateMenu();
            AppendMenu(bar, MF_POPUP, file, "&File");
            AppendMenu(bar, MF_STRING, 99, "&Help");
            HWND hwnd = CreateWindow("MenuApp", "Menu App", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, 0, bar, 0, nullptr);
            ShowWindow(hwnd, SW_SHOW);
        });
    }
    // A message box in a task of its own; its answer lands in `answer`.
    void open_box(const char* text, const char* caption, UINT style) {
        // MessageBox returns when the box is answered, so the assignment waits for a later press
        // while run has already come back. The lambda copies pointers and not the text, so callers
        // pass literals that outlive the box.
        m.run([this, text, caption, style] { answer = MessageBox(0, text, caption, style); });
        ASSERT_TRUE(m.driver().message().has_value());
    }
    // Parses the script, runs it against the driver and returns what it printed, including the
    // line that reports a failure. The expected status is 0 for a script that ran through and 1
    // for one that a failing line ended.
    std::string run(const char* script, int expected_status) {
        auto parsed = parse_script(script);
        EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error());
        std::ostringstream out;
        EXPECT_EQ(run_script(*parsed, m.driver(), out), expected_status) << out.str();
        return out.str();
    }

    DialogMachine m;
    // MessageBox has no such result, so -100 means that the box is still unanswered.
    int answer = -100;
};

TEST_F(DriverUi, ReadsAndAnswersAMessageBox) {
    open_box("Save the changes\r\nto \"A.TXT\"?", "Notes", MB_YESNOCANCEL | MB_ICONQUESTION);
    auto box = m.driver().message();
    EXPECT_EQ(box->caption, "Notes");
    EXPECT_EQ(box->buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    std::string line;
    ASSERT_TRUE(m.driver().describe_message(line).ok());
    // The description stays on one line: the line break and the inner quotes are written as
    // escapes.
    EXPECT_EQ(line, "message caption \"Notes\" text \"Save the changes\\r\\nto \\\"A.TXT\\\"?\" buttons \"Yes\" \"No\" \"Cancel\"\n");

    // A line break reads as a blank, in the box and in the expectation.
    EXPECT_TRUE(m.driver().expect_message("changes to \"A.TXT\"").ok());
    // Part of the text is enough for a match. Here it is the beginning; the check above takes a
    // piece from the middle that spans the line break.
    EXPECT_TRUE(m.driver().expect_message("Save the").ok());
    auto wrong = m.driver().expect_message("Delete");
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error(), "expected a message box saying \"Delete\"; there was "
                             "\"Save the changes\\r\\nto \\\"A.TXT\\\"?\" (caption \"Notes\")");

    auto missing = m.driver().press("OK");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "press: no button \"OK\" in the message box (buttons: \"Yes\", \"No\", \"Cancel\")");
    // A press that finds no button must leave the box open and unanswered, so that the next press
    // can still answer it.
    EXPECT_EQ(answer, -100);

    // The case of the name does not matter. The task has already gone on when press returns, so
    // the next line can read the answer without waiting.
    ASSERT_TRUE(m.driver().press("no").ok());
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(m.driver().message().has_value());
    auto none = m.driver().expect_message("Save");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "expected a message box saying \"Save\"; there was no message box");
    // With no box open, describing one is an error too, not an empty description.
    EXPECT_FALSE(m.driver().describe_message(line).ok());
}

TEST_F(DriverUi, PressFindsTheButtonsOfTheActiveDialog) {
    Probe probe;
    // The dialog uses this local probe until it ends, so the test has to close it before
    // returning; the Cancel press at the end does that.
    m.run([this, &probe] {
        probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(ids::kSample), 0, probe_procedure, as_param(probe));
    });
    ASSERT_NE(probe.dialog, 0);
    ASSERT_TRUE(m.driver().press("apply").ok()); // "A&pply" as the user reads it, any case
    // Comparing the whole list also catches a press that sends its command twice.
    EXPECT_EQ(probe.commands, std::vector<int>{ids::kApply});
    auto missing = m.driver().press("Help");
    ASSERT_FALSE(missing.ok());
    // Check boxes, radio buttons and group boxes are button-class controls in Windows, so they are
    // listed beside the push buttons, with the ampersands left out.
    EXPECT_EQ(missing.error(), "press: no button \"Help\" in the active window (buttons: \"Check\", \"Group\", "
                               "\"Radio X\", \"Radio Y\", \"OK\", \"Cancel\", \"Apply\")");
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    EXPECT_EQ(probe.result, IDCANCEL);
}

TEST_F(DriverUi, PressGoesToTheMessageBoxOverADialog) {
    Probe probe;
    int box_answer = -100;
    // True is returned for the Apply command alone, and not until the nested MessageBox has been
    // answered. The dialog's handling of Apply is therefore still in progress while the box is up.
    probe.on = [&box_answer](HWND hwnd, UINT message, WPARAM wparam, LPARAM) {
        if (message != WM_COMMAND || wparam != ids::kApply) return false;
        box_answer = MessageBox(hwnd, "Apply now?", "Sample", MB_OKCANCEL);
        return true;
    };
    m.run([this, &probe] {
        probe.result = DialogBoxParam(m.library(), MAKEINTRESOURCE(ids::kSample), 0, probe_procedure, as_param(probe));
    });
    ASSERT_TRUE(m.driver().press("Apply").ok());
    ASSERT_TRUE(m.driver().expect_message("Apply now?").ok());
    // Both have a Cancel: the box's is the one pressed, and the dialog stays.
    ASSERT_TRUE(m.driver().press("Cancel").ok());
    EXPECT_EQ(box_answer, IDCANCEL);
    // The result still has its starting value, so the dialog has not ended. With the box gone, the
    // next press reaches the dialog's own OK.
    EXPECT_EQ(probe.result, -100);
    ASSERT_TRUE(m.driver().press("OK").ok());
    EXPECT_EQ(probe.result, IDOK);
}

TEST_F(DriverUi, MenuChoosesAnItemByItsTexts) {
    open_menu_app();
    struct Case {
        std::vector<std::string> path;
        std::vector<WORD> commands;
    };
    const Case cases[] = {
        {{"File", "New"}, {kNew}},         // the key hint is not part of the text
        {{"file", "SAVE"}, {kSave}},       // any case
        {{"File", "View", "Large"}, {kLarge}},
        {{"Help"}, {99}},                  // a command on the bar itself
    };
    for (const Case& c : cases) {
        // The cases share one window and one list, so the commands of the previous case must go
        // first.
        commands().clear();
        auto chosen = m.driver().menu("Menu App", c.path);
        ASSERT_TRUE(chosen.ok()) << chosen.error();
        EXPECT_EQ(commands(), c.commands) << c.path.back();
        // A menu still being tracked would get in the way of the next case.
        EXPECT_FALSE(m.machine().menus().tracking());
    }
}

TEST_F(DriverUi, MenuFailuresSayWhatWasThereAndLeaveNoMenuOpen) {
    open_menu_app();
    struct Case {
        std::string window;
        std::vector<std::string> path;
        std::string error;
    };
    // Each case gets one step further before failing: at the window, at the bar, in the popup, at
    // a grayed item, and at an item that only opens another popup.
    const Case cases[] = {
        {"Calculator", {"File", "New"}, "menu: no window \"Calculator\""},
        {"Menu App", {"Edit", "Copy"}, "menu: no \"Edit\" on the bar (there: \"File\", \"Help\")"},
        {"Menu App", {"File", "Open"},
         "menu: no \"Open\" in the popup (there: \"New\", \"Save\", \"Locked\", \"View\")"},
        {"Menu App", {"File", "Locked"}, "menu: \"Locked\" is grayed"},
        {"Menu App", {"File", "View"}, "menu: \"View\" opens a popup; name an item in it"},
    };
    for (const Case& c : cases) {
        auto chosen = m.driver().menu(c.window, c.path);
        ASSERT_FALSE(chosen.ok()) << c.error;
        EXPECT_EQ(chosen.error(), c.error);
        EXPECT_FALSE(m.machine().menus().tracking()) << c.error;
    }
    // The list is not cleared between the cases, so this one check covers all of them, including
    // those that had opened File before failing.
    EXPECT_TRUE(commands().empty());
}

TEST_F(DriverUi, TheSystemMenuClosesTheWindow) {
    open_menu_app();
    // The bar holds just File and Help, so "System" here means the window's system menu. Its Close
    // ends in DefWindowProc, which destroys the window.
    ASSERT_TRUE(m.driver().menu("Menu App", {"System", "Close"}).ok());
    EXPECT_FALSE(m.driver().find_window("Menu App").has_value());
}

TEST_F(DriverUi, BeepsAreReportedOnceEach) {
    EXPECT_EQ(m.driver().describe_beeps(), "beeps: none\n");
    m.run([] {
        MessageBeep(MB_ICONHAND);
        // In a 16-bit UINT, 0xFFFF is the same value as -1, and the report prints it that way.
        MessageBeep(0xFFFF);
        MessageBeep(MB_OK);
    });
    EXPECT_EQ(m.driver().describe_beeps(), "beeps: MB_ICONHAND, -1, MB_OK\n");
    // Describing the beeps also takes them off the list, so a second call finds none.
    EXPECT_EQ(m.driver().describe_beeps(), "beeps: none\n");
    m.run([] { MessageBeep(MB_ICONQUESTION); });
    // take_beeps empties the same list. The three earlier beeps were used up by describe_beeps, so
    // just the new one is left.
    EXPECT_EQ(m.driver().take_beeps(), std::vector<UINT>{MB_ICONQUESTION});
    EXPECT_TRUE(m.driver().take_beeps().empty());
}

TEST_F(DriverUi, ScriptLinesReadAndAnswerTheBox) {
    open_box("Replace the file?", "Copy", MB_YESNO | MB_ICONEXCLAMATION);
    const std::string out = run("message\n"
                                "expect-message the file\n"
                                "beeps\n"
                                "press Yes\n"
                                "beeps\n",
                                0);
    // Successful expect-message and press lines print nothing. Both beeps lines say none although
    // the box has an icon: neither opening nor answering it counts as a MessageBeep.
    EXPECT_EQ(out, "message caption \"Copy\" text \"Replace the file?\" buttons \"Yes\" \"No\"\n"
                   "beeps: none\nbeeps: none\n");
    EXPECT_EQ(answer, IDYES);
}

TEST_F(DriverUi, AFailedMessageExpectationEndsTheScript) {
    open_box("Disk full", "Save", MB_OK | MB_ICONHAND);
    const std::string out = run("expect-message Disk\n"
                                "expect-message Printer offline\n"
                                "press OK\n",
                                1);
    EXPECT_EQ(out, "line 2: expected a message box saying \"Printer offline\"; there was \"Disk full\" "
                   "(caption \"Save\")\n");
    EXPECT_EQ(answer, -100); // the line after the failure did not run
}

TEST_F(DriverUi, ScriptMenuLineRunsTheCommand) {
    open_menu_app();
    EXPECT_EQ(run("menu Menu App > File > Save\n", 0), "");
    EXPECT_EQ(commands(), std::vector<WORD>{kSave});
    // The second script uses the same window, so it also needs the first to have left no menu
    // open. The runner puts the line number before the command's own "menu:" message.
    EXPECT_EQ(run("menu Menu App > File > Print\n", 1),
              "line 1: menu: no \"Print\" in the popup (there: \"New\", \"Save\", \"Locked\", \"View\")\n");
}

} // namespace
} // namespace winsys::driver
