// Message boxes as a user answers them, and the layout of their text.
#include "tests/winsys/user/menus/menu_test_machine.h"
#include "winsys/user/msgbox/message_box_api.h"
#include "winsys/user/msgbox/message_box_layout.h"
#include "winsys/user/user_api.h"

#include <gtest/gtest.h>

#include <optional>

namespace winsys::user::testing {
namespace {

using msgbox::MessageBoxView;

// The fixture relies on two sides running in turn: the asker task stays inside MessageBox while
// the test body, on the host, looks at the box and answers it. An empty result means MessageBox
// has not returned yet, so tests read result only after an answer or a quit.
class MessageBoxes : public ::testing::Test {
  protected:
    // A task whose window "Owner" asks `style`; the answer lands in result.
    void ask(UINT style, const char* text = "Save the changes?", const char* caption = "Editor",
             bool hidden_owner = false) {
        // ask returns while the task may still be blocked in MessageBox, so the arguments are
        // captured by copy; references to them would dangle. The strings are copied as pointers
        // only, so a caller must pass text that outlives the box, as literals do.
        m.start("asker", [=, this] {
            owner = create_app_window("Owner", 0);
            if (hidden_owner) ShowWindow(owner, SW_HIDE);
            result = MessageBox(owner, text, caption, style);
            // Read in the asker itself, straight after the call, so it shows that the owner was
            // enabled again before the program got control back.
            owner_enabled_after = IsWindowEnabled(owner) != FALSE;
            // The loop keeps the task and its windows alive, so the test body can still query the
            // owner after the answer.
            return message_loop();
        });
    }
    std::optional<MessageBoxView> box() { return m.boxes().active_box(); }
    void press(const char* text) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on to
        // its own checks with result still empty.
        ASSERT_TRUE(m.boxes().press(text)) << text;
        // Lets the asker take the press and come out of MessageBox; callers check result directly
        // afterwards.
        m.run();
    }

    MenuMachine m;
    HWND owner = 0;
    std::optional<int> result;
    bool owner_enabled_after = false;
};

TEST_F(MessageBoxes, EveryButtonSetAnsweredWithEachButton) {
    // buttons and ids are parallel lists: pressing buttons[i] must return ids[i], and the order is
    // also the order in which the box must list its buttons.
    const struct {
        UINT style;
        std::vector<std::string> buttons;
        std::vector<int> ids;
    } sets[] = {
        {MB_OK, {"OK"}, {IDOK}},
        {MB_OKCANCEL, {"OK", "Cancel"}, {IDOK, IDCANCEL}},
        {MB_YESNO, {"Yes", "No"}, {IDYES, IDNO}},
        {MB_YESNOCANCEL, {"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
        {MB_RETRYCANCEL, {"Retry", "Cancel"}, {IDRETRY, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}},
    };
    for (const auto& set : sets) {
        for (std::size_t i = 0; i < set.buttons.size(); ++i) {
            // A new machine for each button, 13 in all, so no box or task is left over from the
            // previous answer. The fixture's own machine stays unused here.
            MenuMachine fresh;
            std::optional<int> answer;
            fresh.start("asker", [&] {
                HWND w = create_app_window("Owner", 0);
                // The icon bits are separate from the button-set bits, so adding an icon must not
                // change which buttons appear.
                answer = MessageBox(w, "Text", "Caption", set.style | MB_ICONQUESTION);
                DestroyWindow(w);
                return 0;
            });
            auto view = fresh.boxes().active_box();
            ASSERT_TRUE(view.has_value());
            EXPECT_EQ(view->buttons, set.buttons);
            // Still empty, which shows that MessageBox is waiting and did not return by itself.
            EXPECT_FALSE(answer.has_value());
            ASSERT_TRUE(fresh.boxes().press(set.buttons[i]));
            fresh.run();
            EXPECT_EQ(answer, set.ids[i]) << set.buttons[i];
            EXPECT_FALSE(fresh.boxes().active_box().has_value());
        }
    }
}

TEST_F(MessageBoxes, TheDriverReadsTheBoxAndTheOwnerWaitsDisabled) {
    // The carriage return is a line break for the layout, but the view must hand back the text as
    // it was given, with the break still in it.
    ask(MB_YESNO | MB_ICONEXCLAMATION, "Line one\rLine two", "Editor");
    auto view = box();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->caption, "Editor");
    EXPECT_EQ(view->text, "Line one\rLine two");
    EXPECT_TRUE(IsWindowVisible(view->window));
    EXPECT_EQ(GetActiveWindow(), view->window);
    EXPECT_FALSE(IsWindowEnabled(owner));
    // A label that matches no button is refused and leaves the box open, as the next press needs
    // it.
    EXPECT_FALSE(m.boxes().press("Maybe"));
    // Lower case on purpose: labels match without regard to case, so "no" finds the button "No".
    press("no");
    EXPECT_EQ(result, IDNO);
    EXPECT_TRUE(owner_enabled_after);
    EXPECT_EQ(GetActiveWindow(), owner);
    // The exact list also rules out extra toggles: the owner is disabled once when the box opens
    // and enabled once when it closes.
    EXPECT_EQ(journal_lines("Owner "), (std::vector<std::string>{"Owner DISABLED", "Owner ENABLED"}));
}

TEST_F(MessageBoxes, KeysEnterTakesTheDefaultEscapeTheCancel) {
    // Enter takes the default button, the first unless a MB_DEFBUTTON bit moves it, so MB_YESNO
    // with MB_DEFBUTTON2 gives IDNO. Escape gives IDCANCEL where there is a Cancel button and IDOK
    // for a lone OK, but does nothing for Yes and No. A letter picks the button that starts with
    // it.
    const struct {
        UINT style;
        WORD vk;
        int expected; // 0: the box stays
    } cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNO, VK_RETURN, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, VK_RETURN, IDCANCEL},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OK, VK_ESCAPE, IDOK},
        {MB_YESNO, VK_ESCAPE, 0},
        {MB_YESNO, 'N', IDNO},
        {MB_ABORTRETRYIGNORE, 'I', IDIGNORE},
    };
    for (const auto& c : cases) {
        MenuMachine fresh;
        std::optional<int> answer;
        fresh.start("asker", [&] {
            HWND w = create_app_window("Owner", 0);
            answer = MessageBox(w, "Text", "Caption", c.style);
            DestroyWindow(w);
            return 0;
        });
        fresh.key(c.vk);
        // Only MB_YESNO with Escape comes here. The Enter that follows proves that the box still
        // takes keys, and its default is the first button, hence IDYES.
        if (c.expected == 0) {
            EXPECT_FALSE(answer.has_value());
            ASSERT_TRUE(fresh.boxes().active_box().has_value());
            fresh.key(VK_RETURN);
            EXPECT_EQ(answer, IDYES);
        } else {
            EXPECT_EQ(answer, c.expected) << "style " << c.style << " key " << c.vk;
        }
    }
}

TEST_F(MessageBoxes, TabMovesTheFocusBetweenButtons) {
    ask(MB_YESNOCANCEL);
    // The focus starts on Yes; the first Tab moves it to No and the second to Cancel. Enter then
    // presses the focused button, not the original default.
    m.key(VK_TAB);
    m.key(VK_TAB);
    m.key(VK_RETURN);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MessageBoxes, ABoxOverAHiddenOwnerStillShows) {
    ask(MB_OK | MB_ICONHAND, "Wrong password", "Log-in", true);
    auto view = box();
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(IsWindowVisible(view->window));
    EXPECT_FALSE(IsWindowVisible(owner));
    press("OK");
    EXPECT_EQ(result, IDOK);
}

TEST_F(MessageBoxes, TaskModalDisablesTheTasksWindowsOnly) {
    HWND other = 0;
    m.start("other", [&] {
        other = create_app_window("Other", 0);
        return message_loop();
    });
    HWND second = 0;
    m.start("asker", [&] {
        owner = create_app_window("Owner", 0);
        second = create_app_window("Second", 0);
        // With no owner window given, MB_TASKMODAL makes the box disable the calling task's own
        // top-level windows, here both of them, while the other task's window stays usable.
        result = MessageBox(0, "Task modal", "T", MB_OK | MB_TASKMODAL);
        return message_loop();
    });
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindowEnabled(second));
    EXPECT_TRUE(IsWindowEnabled(other));
    press("OK");
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(second));
}

TEST_F(MessageBoxes, TheSystemModalErrorBoxNeedsNoMemoryThatCanRunOut) {
    std::optional<int> plain, system;
    m.start("asker", [&] {
        owner = create_app_window("Owner", 0);
        // Armed only after the owner exists, so creating it is not affected. Starting at the first
        // allocation and repeating, the plan makes each one fail until disarm, which runs only
        // after the system modal box is answered. The checks on the open box below therefore run
        // with allocation still failing.
        m.machine().faults().arm(FaultPlan{.ops = mask_of(FaultOp::allocation), .nth = 1, .repeat = true});
        plain = MessageBox(owner, "Ordinary", "Caption", MB_OK);
        // The null caption must come out as "Error", which the view check below confirms.
        system = MessageBox(0, "Not enough Memory", nullptr, MB_OK | MB_ICONHAND | MB_SYSTEMMODAL);
        m.machine().faults().disarm();
        return message_loop();
    });
    EXPECT_EQ(plain, 0); // could not be shown: the caller falls back
    auto view = box();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->caption, "Error");
    EXPECT_EQ(view->text, "Not enough Memory");
    EXPECT_FALSE(IsWindowEnabled(owner)); // system modal: every window waits
    press("OK");
    EXPECT_EQ(system, IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxes, QuitWhileABoxIsOpenEndsTheBoxAndReachesTheLoop) {
    std::optional<int> exit_code;
    HTASK task = m.start("asker", [&] {
        owner = create_app_window("Owner", 0);
        result = MessageBox(owner, "Text", "Caption", MB_OK);
        exit_code = message_loop();
        return 0;
    });
    // The quit goes to the task, not to a window, and is picked up while MessageBox runs its own
    // loop. The box must end with 0 and pass the quit on, so that message_loop still returns 3; if
    // the box swallowed it, the program would never end.
    PostAppMessage(task, WM_QUIT, 3, 0);
    m.run();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(exit_code, 3);
}

TEST_F(MessageBoxes, MessageBeepIsHeardAndRecorded) {
    std::vector<UINT> heard;
    // Set before the task starts, because the beeps sound as soon as it runs; a later listener
    // would miss them.
    m.boxes().set_beep_listener([&](UINT type) { heard.push_back(type); });
    m.start("beeper", [] {
        MessageBeep(MB_ICONHAND);
        for (int i = 0; i < 5; ++i) MessageBeep(0);
        MessageBeep(0xFFFF);
        return 0;
    });
    // One hand beep, five zeros and one 0xFFFF: repeats are neither merged nor dropped, and the
    // listener hears the same order as the record.
    const std::vector<UINT> expected{MB_ICONHAND, 0, 0, 0, 0, 0, 0xFFFF};
    EXPECT_EQ(m.boxes().beeps(), expected);
    EXPECT_EQ(heard, expected);
}

// A fixed 8 pixels per character makes the widths below easy to work out: 80 pixels hold 10
// characters and 64 hold 8.
int char_width(std::string_view s) { return 8 * static_cast<int>(s.size()); }

TEST(MessageBoxLayout, LineBreaksAndWordWrapping) {
    using msgbox::break_lines;
    EXPECT_EQ(break_lines("one\rtwo", 400, char_width), (std::vector<std::string>{"one", "two"}));
    // Two returns in a row keep the blank line between them, whereas a return followed by a line
    // feed, as in the next check, counts as one break.
    EXPECT_EQ(break_lines("one\r\rtwo", 400, char_width), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_EQ(break_lines("one\r\ntwo\nthree", 400, char_width), (std::vector<std::string>{"one", "two", "three"}));
    // "the quick" takes 72 pixels and fits into 80; adding " brown" would make 120, so the break
    // falls there and the space at the break is dropped.
    EXPECT_EQ(break_lines("the quick brown fox", 80, char_width),
              (std::vector<std::string>{"the quick", "brown fox"}));
    // A word longer than the width stands on its own line rather than being lost.
    EXPECT_EQ(break_lines("a verylongwordindeed b", 64, char_width),
              (std::vector<std::string>{"a", "verylongwordindeed", "b"}));
    // Empty text still gives one empty line, so callers have at least one line to measure.
    EXPECT_EQ(break_lines("", 80, char_width), std::vector<std::string>{""});

    const auto box = msgbox::layout_box("one\rtwo\rthree", true, msgbox::buttons_for(MB_YESNOCANCEL), 1024, 16, char_width);
    EXPECT_EQ(box.lines.size(), 3u);
    ASSERT_EQ(box.buttons.size(), 3u);
    // The checks from here on compare positions rather than fixed pixels: buttons stay inside the
    // client width, begin below the text and have equal gaps, so margins may change freely.
    EXPECT_LE(box.buttons.back().right, box.client_width);
    EXPECT_GE(box.buttons[0].top, box.text.bottom);
    EXPECT_EQ(box.buttons[1].left - box.buttons[0].right, box.buttons[2].left - box.buttons[1].right);
}

} // namespace
} // namespace winsys::user::testing
