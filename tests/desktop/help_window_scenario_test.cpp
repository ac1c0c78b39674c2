// The help window as a person meets it: F1 opens it at the right of the
// screen, and its text follows the active window, the highlighted menu
// command, the selected item and the box being shown; it is read, never
// typed into; Esc and Close end it; F1 in another program is not for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/field_copy.h"
#include "tests/desktop/program_scenarios.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

constexpr char kHelp[] = "KESTRAND HELP";
constexpr int kHelpText = 1;

// A document whose type no editor of the user's takes.
DesktopMachineOptions with_orphan_document() {
    DesktopMachineOptions o;
    demo::DemoDocument orphan{.name = "Orphan", .file = "ORPHAN.DOC", .text = "Nobody edits me.\r\n", .icon = 41};
    copy_field(orphan.type.type_id, "NOEDITOR");
    orphan.type.doc_type = 60;
    o.user.more_documents.push_back(orphan);
    return o;
}

// The desktop with a tool of a missing program and a service.
struct Help : StartedDesktop {
    Help()
        : StartedDesktop(with_orphan_document(), "command=NOSUCH.EXE:description=Missing:appl_type=W:\r\n",
                         [](DesktopMachine& m) {
                             add_config_lines(m, "SERVERS",
                                              "name=Mail:command=NOTEPAD.EXE:needsconnection=n:needscmdfile=n:"
                                              "iconid=151:appl_type=W\r\n");
                         }) {}
    HWND help() { return driver().find_window(kHelp).value_or(0); }
    std::string text() const {
        const HWND edit = control(kHelp, kHelpText);
        std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
        GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
        return buffer.data();
    }
    // The shown topic's title: its first line.
    std::string topic() const {
        const std::string all = text();
        return all.substr(0, all.find("\r\n"));
    }
    winsys::driver::Outcome click_item(std::string_view window, std::string_view title) {
        const POINT at = item(window, title).centre;
        return driver().click_in(window, at.x, at.y);
    }
    // The cursor with the mouse over the middle of a window.
    std::string cursor_over(HWND window) {
        RECT r;
        GetWindowRect(window, &r);
        const auto moved = driver().mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return moved.ok() ? driver().cursor() : moved.error();
    }
    HWND active() const { return GetActiveWindow(); }
    // The text control covers the help window's whole client area.
    bool text_fills_window() {
        RECT client, text;
        GetClientRect(help(), &client);
        ClientToScreen(help(), reinterpret_cast<POINT*>(&client.left));
        ClientToScreen(help(), reinterpret_cast<POINT*>(&client.right));
        GetWindowRect(control(kHelp, kHelpText), &text);
        return EqualRect(&text, &client) != FALSE;
    }
    // A click on the desktop where no other window covers it.
    winsys::driver::Outcome activate_desktop() {
        RECT client;
        GetClientRect(main_window(), &client);
        for (int y = client.bottom - 10; y > 10; y -= 20) {
            for (int x = client.right - 10; x > 10; x -= 20) {
                POINT p{static_cast<INT>(x), static_cast<INT>(y)};
                ClientToScreen(main_window(), &p);
                if (WindowFromPoint(p) == main_window()) return driver().click(p.x, p.y);
            }
        }
        return winsys::fail(std::string("the desktop is covered"));
    }
};

TEST(HelpWindow, F1OpensItAtTheRightOfTheScreenWithTheDesktopsTopicAndAgainOnlyFocusesIt) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    const HWND help = m.help();
    ASSERT_NE(help, 0) << m.driver().describe_windows();
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    RECT r;
    GetWindowRect(help, &r);
    EXPECT_EQ(r.left, cx * 4 / 6);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right - r.left, cx / 3);
    EXPECT_EQ(r.bottom - r.top, cy - 30);
    char title[41] = {};
    GetWindowText(help, title, sizeof title);
    EXPECT_STREQ(title, "Ordano Help");
    EXPECT_EQ(GetWindow(help, GW_OWNER), m.main_window());
    EXPECT_EQ(m.topic(), "Help");
    // Asked whether it is there (1126), it answers at once.
    EXPECT_EQ(SendMessage(help, WM_COMMAND, 1126, 0), 1126);
    EXPECT_TRUE(m.text_fills_window());
    // Maximized, the text still fills it.
    ASSERT_OK(m.driver().menu("Ordano Help", {"System", "Maximize"}));
    GetWindowRect(help, &r);
    EXPECT_EQ(r.right - r.left, cx + 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_TRUE(m.text_fills_window());
    ASSERT_OK(m.driver().menu("Ordano Help", {"System", "Restore"}));

    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_help_window.png").ok());

    // F1 from the desktop again: the same window, with the focus.
    ASSERT_OK(m.activate_desktop());
    ASSERT_EQ(m.active(), m.main_window());
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_EQ(m.help(), help);
    EXPECT_EQ(GetFocus(), help);
    EXPECT_EQ(m.titles_of_class(kHelp).size(), 1u);
    // "Help (F1)" on the menu bar does the same.
    ASSERT_OK(m.activate_desktop());
    ASSERT_OK(m.driver().menu(kDesktop, {"Help (F1)"}));
    EXPECT_EQ(m.help(), help);
    EXPECT_EQ(GetFocus(), help);
}

TEST(HelpWindow, TheTextFollowsTheActiveWindowAndTheSelectedItem) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.click_item(kDesktop, "Wastebasket"));
    EXPECT_EQ(m.topic(), "Your wastebasket");
    ASSERT_OK(m.click_item(kDesktop, "Printer"));
    EXPECT_EQ(m.topic(), "Printer");
    // A service has no topic of its own: its window's.
    ASSERT_OK(m.click_item(kDesktop, "Mail"));
    EXPECT_EQ(m.topic(), "Help");
    ASSERT_OK(m.click_item(kDesktop, "To do"));
    EXPECT_EQ(m.topic(), "Document");

    // An opened window names its own topic once it is there.
    const POINT archive = m.item(kDesktop, kArchive).centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, archive.x, archive.y));
    ASSERT_TRUE(m.driver().find_window(kArchive));
    EXPECT_EQ(m.topic(), "Archive");
    // A click on the desktop's frame: the desktop's topic again.
    RECT frame;
    GetWindowRect(m.main_window(), &frame);
    ASSERT_OK(m.driver().click(frame.left + 150, frame.top + GetSystemMetrics(SM_CYFRAME) + 4));
    EXPECT_EQ(m.active(), m.main_window());
    EXPECT_EQ(m.topic(), "Help");
    // F6 to the next windows of the table: the help window itself keeps its text.
    ASSERT_OK(m.driver().key("f6"));
    EXPECT_EQ(m.active(), m.help());
    EXPECT_EQ(m.topic(), "Help");
    ASSERT_OK(m.driver().key("f6"));
    EXPECT_EQ(active_title(), kArchive);
    EXPECT_EQ(m.topic(), "Archive");
}

TEST(HelpWindow, TheSameTopicAskedTwiceIsShownOnce) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.click_item(kDesktop, "To do"));
    ASSERT_EQ(m.topic(), "Document");
    // Read on: the help window scrolls by a line with Up and Down, by a page with Page Up and Page Down.
    const HWND edit = m.control(kHelp, kHelpText);
    ASSERT_OK(m.driver().click_in(kHelp, 20, 20));
    EXPECT_EQ(GetFocus(), m.help());
    ASSERT_OK(m.driver().key("down down"));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    ASSERT_OK(m.driver().key("up"));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    ASSERT_OK(m.driver().key("pagedown"));
    const auto paged = SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(paged, 2);
    ASSERT_OK(m.driver().key("pageup"));
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    ASSERT_OK(m.driver().key("down"));
    // The same topic again, from another document: the text is not set anew, the place read stays.
    ASSERT_OK(m.click_item(kDesktop, "Orphan"));
    EXPECT_EQ(m.selected(kDesktop), std::vector<std::string>{"Orphan"});
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    EXPECT_EQ(m.topic(), "Document");
    // The same item selected twice (Ctrl+click off and on again): the same.
    ASSERT_OK(m.driver().key_down("ctrl"));
    ASSERT_OK(m.click_item(kDesktop, "Orphan"));
    EXPECT_TRUE(m.selected(kDesktop).empty());
    ASSERT_OK(m.click_item(kDesktop, "Orphan"));
    ASSERT_OK(m.driver().key_up("ctrl"));
    EXPECT_EQ(m.selected(kDesktop), std::vector<std::string>{"Orphan"});
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    // A topic the help library lacks (as another program may name one) leaves
    // the text, but is remembered: the document's topic afterwards is set anew.
    ASSERT_TRUE(PostMessage(m.main_window(), WM_COMMAND, 2001, 9999));
    ASSERT_OK(m.driver().wait_idle());
    EXPECT_EQ(m.topic(), "Document");
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    ASSERT_OK(m.click_item(kDesktop, "To do"));
    EXPECT_EQ(m.topic(), "Document");
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    // Another item's topic starts at its top.
    ASSERT_OK(m.click_item(kDesktop, "Templates"));
    EXPECT_EQ(m.topic(), "Your Templates");
    EXPECT_EQ(SendMessage(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST(HelpWindow, TheCopyModeNamesItsTopicAndF1WaitsForItsEnd) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.click_item(kDesktop, "To do"));
    ASSERT_OK(m.driver().key("f8"));
    EXPECT_EQ(m.topic(), "Copying ");
    ASSERT_OK(m.driver().key("esc"));
    // Closed, it does not open while items are carried.
    ASSERT_OK(m.driver().click_in(kHelp, 40, 40));
    ASSERT_OK(m.driver().key("esc"));
    ASSERT_EQ(m.help(), 0);
    ASSERT_OK(m.driver().key("f8"));
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_EQ(m.help(), 0);
    ASSERT_OK(m.driver().key("esc"));
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_NE(m.help(), 0);
}

TEST(HelpWindow, TheHighlightedMenuCommandNamesItsTopicAndAToolEmptiesTheText) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.activate_desktop());
    // Through the menus by keyboard: each highlighted command shows its topic.
    const struct {
        const char* keys;
        const char* topic;
    } steps[] = {
        {"alt+a", "Creating a document or compartment."},
        {"down", "Opening marked item"},
        {"right", "Displaying all items and DOS files"},
        {"esc esc alt+t", "Run"},
        {"down", ""}, // a tool: no topic, an empty text
        {"esc esc alt+s", "Setting up editors"},
        {"esc esc", "Setting up editors"}, // the menu closed: the last topic stays
    };
    for (const auto& step : steps) {
        ASSERT_OK(m.driver().key(step.keys));
        EXPECT_EQ(m.topic(), step.topic) << step.keys;
    }
}

TEST(HelpWindow, ABoxShowsItsTopicAndTheWindowsOwnComesBackAfterIt) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.activate_desktop());
    const POINT orphan = m.item(kDesktop, "Orphan").centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, orphan.x, orphan.y));
    ASSERT_THAT(m.message(), ::testing::StartsWith("Opening Orphan|"));
    EXPECT_EQ(m.topic(), "Opening marked item");
    // The help window is not disabled with the desktop's windows: it scrolls meanwhile.
    EXPECT_TRUE(IsWindowEnabled(m.help()));
    EXPECT_FALSE(IsWindowEnabled(m.main_window()));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.topic(), "Help");

    // Opened while the box is up, it starts with the box's topic.
    ASSERT_OK(m.driver().click_in(kHelp, 40, 40));
    ASSERT_OK(m.driver().key("esc"));
    ASSERT_EQ(m.help(), 0);
    ASSERT_OK(m.driver().double_click_in(kDesktop, orphan.x, orphan.y));
    ASSERT_NE(m.message(), "");
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_NE(m.help(), 0);
    EXPECT_EQ(m.topic(), "Opening marked item");
    // The box, under the help window now, is clicked back to the front.
    RECT box;
    GetWindowRect(m.driver().message()->window, &box);
    ASSERT_OK(m.driver().click(box.left + 20, box.top + 40));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.topic(), "Help");
}

TEST(HelpWindow, TheDestroyQuestionShowsItsTopicAndTheWastebasketsComesBack) {
    Help m;
    const POINT waste = m.item(kDesktop, "Wastebasket").centre;
    ASSERT_OK(m.driver().double_click_in(kDesktop, waste.x, waste.y));
    ASSERT_TRUE(m.driver().find_window("Wastebasket"));
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_EQ(m.topic(), "Wastebasket");
    ASSERT_OK(m.click_item("Wastebasket", "Old notes"));
    EXPECT_EQ(m.topic(), "Document");
    ASSERT_OK(m.driver().key("Delete"));
    ASSERT_THAT(m.message(), ::testing::StartsWith("Destroying Old notes"));
    EXPECT_EQ(m.topic(), "Deleting from the wastebasket");
    ASSERT_OK(m.driver().press("No"));
    EXPECT_EQ(m.topic(), "Wastebasket");

    // Opened while the question is up, it starts with the question's topic.
    ASSERT_OK(m.driver().click_in(kHelp, 40, 40));
    ASSERT_OK(m.driver().key("esc"));
    ASSERT_EQ(m.help(), 0);
    ASSERT_OK(m.click_item("Wastebasket", "Old notes"));
    ASSERT_OK(m.driver().key("Delete"));
    ASSERT_THAT(m.message(), ::testing::StartsWith("Destroying Old notes"));
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_NE(m.help(), 0);
    EXPECT_EQ(m.topic(), "Deleting from the wastebasket");
    RECT box;
    GetWindowRect(m.driver().message()->window, &box);
    ASSERT_OK(m.driver().click(box.left + 20, box.top + 40));
    ASSERT_OK(m.driver().press("No"));
    EXPECT_EQ(m.topic(), "Wastebasket");
}

TEST(HelpWindow, AToolsStartErrorLeavesTheDesktopsTopic) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.driver().menu(kDesktop, {"Tools", "Missing"}));
    ASSERT_THAT(m.message(), ::testing::StartsWith("Cannot run Application|"));
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.topic(), "Help");
}

TEST(HelpWindow, TheTextCannotBeTypedIntoAndEscGivesTheEditsTheirIBeamBack) {
    Help m;
    // Close on its system menu ends it; opened again, it starts anew.
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_OK(m.click_item(kDesktop, "Printer"));
    ASSERT_EQ(m.topic(), "Printer");
    ASSERT_OK(m.driver().menu("Ordano Help", {"System", "Close"}));
    EXPECT_EQ(m.help(), 0);
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_EQ(m.topic(), "Help");

    // Every edit shows the arrow while the help window is open, NOTEPAD's too.
    ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTEPAD.EXE"));
    const auto notepad = m.driver().find_window("Notepad - (Untitled)");
    ASSERT_TRUE(notepad.has_value()) << m.driver().describe_windows();
    const HWND notepad_edit = GetWindow(*notepad, GW_CHILD);
    EXPECT_EQ(m.cursor_over(notepad_edit), "IDC_ARROW");
    EXPECT_EQ(m.cursor_over(m.control(kHelp, kHelpText)), "IDC_ARROW");

    const std::string shown = m.text();
    ASSERT_OK(m.driver().click_in(kHelp, 40, 40));
    EXPECT_EQ(GetFocus(), m.help());
    ASSERT_OK(m.driver().type("xyz"));
    ASSERT_OK(m.driver().key("delete backspace enter"));
    EXPECT_EQ(m.text(), shown);
    EXPECT_EQ(GetFocus(), m.help());

    ASSERT_OK(m.driver().key("esc"));
    EXPECT_EQ(m.help(), 0);
    // The desktop's own edit, the title of "To do" renamed in place, has the I-beam again.
    ASSERT_EQ(m.active(), m.main_window());
    ASSERT_OK(m.driver().click_in(kDesktop, 37, 122));
    const HWND rename = GetWindow(m.main_window(), GW_CHILD);
    ASSERT_NE(rename, 0);
    EXPECT_EQ(m.cursor_over(rename), "IDC_IBEAM");
}

TEST(HelpWindow, F1InAnotherProgramIsNotForItButInADesktopDialogItIs) {
    Help m;
    ASSERT_OK(m.driver().start("C:\\ORDANO\\NOTEPAD.EXE"));
    ASSERT_TRUE(m.driver().find_window("Notepad - (Untitled)"));
    ASSERT_OK(m.driver().key("f1"));
    EXPECT_EQ(m.help(), 0);

    ASSERT_OK(m.activate_desktop());
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    ASSERT_TRUE(m.driver().find_window("Exit Ordano"));
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_NE(m.help(), 0);
    EXPECT_EQ(m.topic(), "Exit from Ordano.");
    // The help window took the activation; the dialog is clicked back.
    ASSERT_OK(m.driver().click_in("Exit Ordano", 20, 20));
    ASSERT_OK(m.driver().press("Cancel"));
    EXPECT_NE(m.help(), 0);
}

TEST(HelpWindow, ExitDestroysItWithTheDesktop) {
    Help m;
    ASSERT_OK(m.driver().key("f1"));
    ASSERT_NE(m.help(), 0);
    ASSERT_OK(m.driver().menu(kDesktop, {"Actions", "Exit..."}));
    EXPECT_EQ(m.topic(), "Exit from Ordano.");
    ASSERT_OK(m.driver().press("OK"));
    EXPECT_EQ(m.main_window(), 0);
    EXPECT_EQ(m.help(), 0);
}

} // namespace
} // namespace ordano::testing
