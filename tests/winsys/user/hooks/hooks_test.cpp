// The keyboard hook seeing every task's keys, and a journal playback typing
// into another task's windows.
#include "tests/winsys/user/menus/menu_test_machine.h"
#include "winsys/kernel/tasks/task_api.h"
#include "winsys/user/hooks/hook_api.h"
#include "winsys/user/user_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace winsys::user::testing {
namespace {

// What the hook procedures below act on; one test runs at a time.
struct HookState {
    HHOOK keyboard = 0;
    HHOOK older = 0;
    HHOOK playback = 0;
    HWND notify = 0;   // where F1 released posts WM_COMMAND 2004
    bool swallow = false;
    std::vector<std::string> seen;
    std::vector<EVENTMSG> events;
    // Index into events of the record being played; it moves on HC_SKIP, not on HC_GETNEXT.
    std::size_t next = 0;
    DWORD first_wait = 0; // ms before the first event is due
    DWORD started = 0;
    std::vector<int> codes;
};
// Hook procedures are plain functions with no user pointer, so what they share with the tests has
// to be reachable statically.
HookState& state() {
    static HookState s;
    return s;
}

// Records the key together with the task in whose context the hook runs, then swallows it or
// passes it down the chain. Recording comes first, so swallowed keys still show up in seen.
LRESULT CALLBACK key_hook(int code, WPARAM vk, LPARAM data) {
    HookState& s = state();
    // Bit 31 of a key message's lParam is the transition state: set for a release, clear for a
    // press.
    const bool released = (data & 0x80000000) != 0;
    s.seen.push_back("task " + std::to_string(kernel::current_context().task) + " vk " + std::to_string(vk) +
                     (released ? " up" : " down"));
    if (code == HC_ACTION && vk == VK_F1 && released) PostMessage(s.notify, WM_COMMAND, 2004, 0);
    // Returning here also keeps older hooks in the chain from being called.
    if (s.swallow) return 1;
    return CallNextHookEx(s.keyboard, code, vk, data);
}

LRESULT CALLBACK older_hook(int code, WPARAM vk, LPARAM data) {
    state().seen.push_back("older " + std::to_string(vk));
    return CallNextHookEx(state().older, code, vk, data);
}

// Plays events one record at a time. HC_GETNEXT fills in the current record and answers how long
// to wait, and it may be asked repeatedly for the same record. HC_SKIP moves to the next one.
LRESULT CALLBACK playback_hook(int code, WPARAM wparam, LPARAM lparam) {
    HookState& s = state();
    s.codes.push_back(code);
    if (code == HC_GETNEXT) {
        auto* record = reinterpret_cast<EVENTMSG*>(lparam);
        *record = s.events.at(s.next);
        // The wait applies to the first record alone. With started 1000 and first_wait 500, a call
        // at 1200 answers 300 and one at 1500 answers 0; later records are due at once.
        const DWORD due = s.started + (s.next == 0 ? s.first_wait : 0);
        const DWORD now = GetTickCount();
        // DWORD is unsigned, so subtracting without the comparison would wrap to a huge wait once
        // the time has passed.
        return due > now ? static_cast<LRESULT>(due - now) : 0;
    }
    if (code == HC_SKIP) {
        // Unhooking as soon as next reaches the size keeps a further HC_GETNEXT from indexing past
        // the last record.
        if (++s.next == s.events.size()) UnhookWindowsHookEx(s.playback); // the end of the journal
        return 0;
    }
    return CallNextHookEx(s.playback, code, wparam, lparam);
}

// The virtual key goes in the low byte and the scan code in the high byte: 'A' (0x41) with scan
// 0x1E gives 0x1E41. The third field is the repeat count.
EVENTMSG key(UINT message, BYTE vk, BYTE scan) { return EVENTMSG{message, static_cast<UINT>(vk | (scan << 8)), 1, 0}; }

class Hooks : public ::testing::Test {
  protected:
    // The state is static and would carry over between tests, so it is reset on both sides. The
    // destructor's body runs before m is destroyed, so hooks called during teardown would see the
    // empty state.
    Hooks() { state() = HookState{}; }
    ~Hooks() override { state() = HookState{}; }

    // The desktop task installs the hooks; the editor task's window has the keys.
    void start_desk_and_editor(bool with_edit = false) {
        // The desk starts first, so the editor's window, created later, ends up active.
        m.start("desk", [this] {
            desk = create_app_window("Desk", 0);
            state().notify = desk;
            // A task argument of 0 makes the hook system-wide, which is what lets it see the
            // editor's keys.
            state().keyboard = SetWindowsHookEx(WH_KEYBOARD, key_hook, 0, 0);
            return message_loop();
        });
        editor_task = m.start("editor", [this, with_edit] {
            editor = create_app_window("Editor", 0);
            if (with_edit) {
                edit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, editor,
                                    static_cast<HMENU>(10), 0, nullptr);
                // With the focus on the edit, typed keys go there and not to the editor window
                // itself.
                SetFocus(edit);
            }
            return message_loop();
        });
        // Messages from creating the windows would otherwise mix with the lines the tests compare.
        journal().clear();
    }

    MenuMachine m;
    HWND desk = 0, editor = 0, edit = 0;
    HTASK editor_task = 0;
};

TEST_F(Hooks, TheKeyboardHookSeesF1InAnotherTasksWindow) {
    start_desk_and_editor();
    ASSERT_EQ(GetActiveWindow(), editor);
    m.key(VK_F1);
    const std::string in_editor = "task " + std::to_string(editor_task);
    // 112 is VK_F1. Both entries name the editor's task although the desk installed the hook.
    EXPECT_EQ(state().seen, (std::vector<std::string>{in_editor + " vk 112 down", in_editor + " vk 112 up"}));
    EXPECT_EQ(journal_lines("Desk COMMAND"), std::vector<std::string>{"Desk COMMAND 2004 0"});
    // Passed on: the editor still gets its key.
    EXPECT_EQ(journal_lines("Editor KEY"), (std::vector<std::string>{"Editor KEYDOWN 112", "Editor KEYUP 112"}));
}

TEST_F(Hooks, AHookThatAnswersNonzeroSwallowsTheKey) {
    start_desk_and_editor();
    state().swallow = true;
    m.key('Q');
    // One entry for the press and one for the release: the hook saw both, the editor neither.
    EXPECT_EQ(state().seen.size(), 2u);
    EXPECT_TRUE(journal_lines("Editor KEY").empty());
}

TEST_F(Hooks, ChainsRunNewestFirstAndTaskHooksSeeTheirTaskOnly) {
    start_desk_and_editor();
    HTASK desk_task = 0;
    // An older system-wide hook under the newer one; a task hook of the desk on top.
    m.start("late", [&] {
        // The fixture's hook has to go first, since the newest hook runs first: reinstalling it
        // after older_hook puts key_hook on top. The task returns at once, and its hooks are
        // expected to keep working.
        UnhookWindowsHookEx(state().keyboard);
        state().older = SetWindowsHookEx(WH_KEYBOARD, older_hook, 0, 0);
        state().keyboard = SetWindowsHookEx(WH_KEYBOARD, key_hook, 0, 0);
        return 0;
    });
    desk_task = GetWindowTask(desk);
    HHOOK desk_only = 0;
    m.start("desk-hook", [&] {
        // This is the newest hook, but it is bound to the desk's task. It shares older_hook, so if
        // it ran for the editor's key, a second "older 90" would appear in the list below.
        desk_only = SetWindowsHookEx(WH_KEYBOARD, older_hook, 0, desk_task);
        return 0;
    });
    state().seen.clear();
    // The press is posted alone, so one pass through the chain gives exactly one entry per hook.
    m.ws().input().post_key('Z', true);
    m.run();
    const std::string in_editor = "task " + std::to_string(editor_task);
    EXPECT_EQ(state().seen, (std::vector<std::string>{in_editor + " vk 90 down", "older 90"}));
    m.ws().input().post_key('Z', false);
    m.run();
    EXPECT_TRUE(UnhookWindowsHookEx(state().older));
    // The handle is spent after the first call, so a second removal must fail.
    EXPECT_FALSE(UnhookWindowsHookEx(state().older));
    state().seen.clear();
    m.key('Y');
    EXPECT_EQ(state().seen.size(), 2u); // only key_hook is left for the editor's keys
    EXPECT_TRUE(UnhookWindowsHookEx(desk_only));
}

TEST_F(Hooks, PlaybackTypesIntoAnotherTasksWindowAfterItsWait) {
    start_desk_and_editor();
    auto& s = state();
    s.events = {
        key(WM_KEYDOWN, 'A', 0x1E), key(WM_KEYUP, 'A', 0x1E),       // "a": a letter played without Shift
        EVENTMSG{0, 0, 1, 0},                                       // a pause never reaches a window
        EVENTMSG{WM_CHAR, 'B', 1, 0},                               // a character event as it is
        key(WM_KEYDOWN, VK_SHIFT, 0x2A), key(WM_KEYDOWN, 'C', 0x2E), key(WM_KEYUP, 'C', 0x2E),
        key(WM_KEYUP, VK_SHIFT, 0x2A),
    };
    s.first_wait = 500;
    m.start("player", [&] {
        // The start time is set before the hook goes in, because the first HC_GETNEXT already
        // computes its wait from it.
        s.started = GetTickCount();
        s.playback = SetWindowsHookEx(WH_JOURNALPLAYBACK, playback_hook, 0, 0);
        return 0;
    });
    EXPECT_TRUE(m.hooks().playing());
    // Nothing is due yet; the hardware is not heard meanwhile.
    m.key('X');
    EXPECT_TRUE(journal_lines("Editor").empty());
    EXPECT_TRUE(state().seen.empty());
    // At 499 ms one millisecond is still left. One more makes due equal to now, the wait becomes 0
    // and the whole journal plays.
    m.ws().advance_clock(499);
    EXPECT_TRUE(journal_lines("Editor").empty());
    m.ws().advance_clock(1);
    EXPECT_EQ(journal_lines("Editor CHAR"),
              (std::vector<std::string>{"Editor CHAR a", "Editor CHAR B", "Editor CHAR C"}));
    EXPECT_EQ(journal_lines("Editor KEYDOWN"),
              (std::vector<std::string>{"Editor KEYDOWN 65", "Editor KEYDOWN 16", "Editor KEYDOWN 67"}));
    // The played keys went through the keyboard hook like any key.
    EXPECT_EQ(state().seen.size(), 6u);
    // The journal removed itself at its end: the hardware is heard again.
    EXPECT_FALSE(m.hooks().playing());
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    journal().clear();
    m.key('X');
    EXPECT_EQ(journal_lines("Editor KEYDOWN"), std::vector<std::string>{"Editor KEYDOWN 88"});
    // Every record asked for was skipped once, after it was played.
    const auto skips = std::count(state().codes.begin(), state().codes.end(), HC_SKIP);
    // The count is eight, as the pause is skipped like any other record.
    EXPECT_EQ(skips, static_cast<long>(s.events.size()));
}

TEST_F(Hooks, PlaybackTypesIntoTheEditOfAnotherTasksWindow) {
    start_desk_and_editor(true);
    auto& s = state();
    s.events = {key(WM_KEYDOWN, 'H', 0x23), key(WM_KEYUP, 'H', 0x23), key(WM_KEYDOWN, 'I', 0x17),
                key(WM_KEYUP, 'I', 0x17), EVENTMSG{WM_CHAR, '!', 1, 0}};
    m.start("player", [&] {
        // first_wait stays 0 here, so the first record is due immediately and no clock has to be
        // advanced.
        s.started = GetTickCount();
        s.playback = SetWindowsHookEx(WH_JOURNALPLAYBACK, playback_hook, 0, 0);
        return 0;
    });
    m.run();
    char text[32] = {};
    SendMessage(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "hi!");
    EXPECT_FALSE(m.hooks().playing());
}

TEST(JournalRecords, BecomeInputEventsExceptPauses) {
    // The high byte of the second field is zero here, meaning that the record carries no scan
    // code.
    auto down = hooks::input_for_record(EVENTMSG{WM_SYSKEYDOWN, VK_MENU, 1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, InputKind::key_down);
    EXPECT_EQ(down->vk, VK_MENU);
    EXPECT_EQ(down->scan, 0x38); // the standard scan code when the record has none
    auto up = hooks::input_for_record(EVENTMSG{WM_KEYUP, 'A' | (0x1E << 8), 1, 0});
    EXPECT_EQ(up->kind, InputKind::key_up);
    EXPECT_EQ(up->scan, 0x1E);
    // For mouse records the same two fields hold x and y instead of key and repeat count.
    auto click = hooks::input_for_record(EVENTMSG{WM_RBUTTONDOWN, 120, 45, 0});
    EXPECT_EQ(click->kind, InputKind::button_down);
    EXPECT_EQ(click->button, MouseButton::right);
    EXPECT_EQ(click->pt.x, 120);
    EXPECT_EQ(click->pt.y, 45);
    EXPECT_FALSE(hooks::input_for_record(EVENTMSG{0, 0, 3, 0}).has_value());
    // A message that is not input yields nothing, just like a pause.
    EXPECT_FALSE(hooks::input_for_record(EVENTMSG{WM_PAINT, 0, 0, 0}).has_value());
}

TEST(HookCalls, RefuseKindsThatAreNotThere) {
    MenuMachine m;
    m.start("t", [] {
        // The procedure is valid here and the kind is valid in the next call, so each refusal has
        // a single cause.
        EXPECT_EQ(SetWindowsHookEx(WH_CBT, key_hook, 0, 0), 0u);
        EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, nullptr, 0, 0), 0u);
        EXPECT_FALSE(UnhookWindowsHookEx(0x1234));
        EXPECT_EQ(CallNextHookEx(0x1234, 0, 0, 0), 0);
        return 0;
    });
}

} // namespace
} // namespace winsys::user::testing
