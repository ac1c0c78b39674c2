// Taking messages: the order of posted messages, WM_PAINT and WM_TIMER,
// PM_NOREMOVE, the quit request, idle loops that let other tasks run, the
// host's idle query, and timers on the virtual clock.
#include "user_test_machine.h"

#include "winsys/kernel/tasks/task_api.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

TEST(MessageQueue, PostedMessagesComeFirstThenPaintThenTimers) {
    UserMachine m;
    std::vector<std::string> got;
    m.start("A", [&] {
        register_test_class("A");
        HWND a = CreateWindow("A", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
        // Clears the update region, and the loop below empties the queue, so that only what is set
        // up next can show in the result.
        ValidateRect(a, nullptr);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg); // the first paint
        // With an interval of 0 the timer is due at once. Timer, paint and posted messages are
        // then all pending, set up in the reverse of the order they should arrive in.
        SetTimer(a, 1, 0, nullptr);
        InvalidateRect(a, nullptr, TRUE);
        PostMessage(a, WM_USER + 1, 0, 0);
        PostMessage(a, WM_USER + 2, 0, 0);
        EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_USER + 1) << "PM_NOREMOVE leaves it there";
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            got.push_back(message_name(msg.message));
            // WM_PAINT comes back for as long as part of the window is invalid, and the timer
            // would keep firing, so without these two lines the loop would not end.
            if (msg.message == WM_PAINT) ValidateRect(a, nullptr);
            if (msg.message == WM_TIMER) KillTimer(a, 1);
        }
        // The quit request is made before the last post and still arrives after it: it is held
        // back until the posted messages are taken. Its code 3 comes out as wParam.
        PostQuitMessage(3);
        PostMessage(a, WM_USER + 3, 0, 0);
        while (GetMessage(&msg, 0, 0, 0)) got.push_back(message_name(msg.message));
        got.push_back("quit " + std::to_string(msg.wParam));
        return static_cast<int>(msg.wParam);
    });
    m.run();
    EXPECT_THAT(got, ElementsAre("WM_USER+1", "WM_USER+2", "WM_PAINT", "WM_TIMER", "WM_USER+3", "quit 3"));
}

TEST(MessageQueue, AnIdleLoopOnPeekMessageLetsOtherTasksRunAndItsStarterGoOn) {
    UserMachine m;
    int steps = 0;
    HTASK a = m.start("A", [&] {
        register_test_class("A", 0, app_procedure);
        CreateWindow("A", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        MSG msg;
        for (;;) {
            if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
                // PeekMessage returns nonzero for WM_QUIT as for other messages, so this loop has
                // to look for it itself, where a GetMessage loop would simply end.
                if (msg.message == WM_QUIT) break;
                DispatchMessage(&msg);
            } else {
                ++steps; // one step of idle work per empty turn
            }
        }
        return steps;
    });
    // start() came back although A never waits: its first empty PeekMessage counted.
    EXPECT_TRUE(m.scheduler().is_task(a));
    m.start("B", [&] {
        // Each Yield gives A a chance to take idle steps before B looks at the counter.
        for (int i = 0; i < 3; ++i) Yield();
        trace().note("B ran while A idled, steps " + std::string(steps > 0 ? ">0" : "0"));
        // This close is what ends A's endless loop; the run below could not finish otherwise.
        PostMessage(FindWindow("A", nullptr), WM_CLOSE, 0, 0);
        return 0;
    });
    m.run();
    EXPECT_FALSE(m.scheduler().is_task(a));
    // A returns its step count, so an exit code above 0 shows that it idled. The code can still be
    // read after the task has ended.
    EXPECT_GT(m.scheduler().exit_code(a).value_or(0), 0);
    EXPECT_THAT(trace().lines(), ::testing::Contains("B ran while A idled, steps >0"));
}

TEST(MessageQueue, TheHostSeesIdleOnlyWhenNothingIsQueuedOrDue) {
    UserMachine m;
    m.start("A", [] {
        register_test_class("A", 0, app_procedure);
        HWND a = CreateWindow("A", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        SetTimer(a, 1, 100, nullptr);
        return run_message_loop();
    });
    m.run();
    EXPECT_TRUE(m.ws().idle());
    HWND a = FindWindow("A", nullptr);
    // Posted from the host while A waits, so the message stays queued until the next run and the
    // machine isn't idle.
    PostMessage(a, WM_USER, 0, 0);
    EXPECT_FALSE(m.ws().idle());
    m.run();
    EXPECT_TRUE(m.ws().idle());
    m.clock().advance(100);
    EXPECT_FALSE(m.ws().idle()) << "a timer is due";
    m.run();
    EXPECT_TRUE(m.ws().idle());
    // The timer has just fired at 100, so a full period is left before it is due at 200.
    EXPECT_EQ(m.ws().next_timer_due_in(), 100u);
}

void CALLBACK timer_callback(HWND, UINT, UINT id, DWORD time) {
    trace().note("callback " + std::to_string(id) + " at " + std::to_string(time));
}

TEST(Timers, DueTimersArriveInOrderAsTheVirtualClockMoves) {
    UserMachine m;
    m.start("A", [] {
        register_test_class("A", 0, [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_TIMER) {
                trace().note("timer " + std::to_string(w) + " at " + std::to_string(GetTickCount()));
                // Without this it would fire again at 100, 150 and so on; the expected list has it
                // once, at 50.
                if (w == 7) KillTimer(h, 7); // a one-shot
            }
            return app_procedure(h, msg, w, l);
        });
        HWND a = CreateWindow("A", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
        SetTimer(a, 1, 250, nullptr);
        SetTimer(a, 2, 100, nullptr);
        SetTimer(a, 7, 50, nullptr);
        // With no window the id passed in isn't used: the callback is expected to get 32512, not
        // 0.
        SetTimer(0, 0, 300, timer_callback);
        return run_message_loop();
    });
    // Drops what was traced while the window was being created, before the clock is moved.
    trace().clear();
    // Timers 1 and 2 both fall due at 500, and 1 comes first because it was set first. At 300
    // timer 2 goes before the callback for the same reason.
    m.ws().advance_clock(500);
    std::vector<std::string> notes;
    // Keeps only the notes written by this test, which contain no colon, and skips trace lines
    // that have one.
    for (const auto& l : trace().lines())
        if (l.find(':') == std::string::npos) notes.push_back(l);
    // Ties go to the older timer.
    EXPECT_THAT(notes, ElementsAre("timer 7 at 50", "timer 2 at 100", "timer 2 at 200", "timer 1 at 250",
                                   "timer 2 at 300", "callback 32512 at 300", "timer 2 at 400", "timer 1 at 500",
                                   "timer 2 at 500"));
}

TEST(Timers, SetTimerFailsWhenNoneIsLeftAndReplacesAnExistingId) {
    UserMachine m;
    register_test_class("A");
    HWND a = CreateWindow("A", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // Fills the table with ids from 1 up. The checks below need the capacity to be at least 5 and
    // below 99, so that 5 is taken and 99 is new.
    for (UINT id = 1; id <= TimerTable::kCapacity; ++id) ASSERT_EQ(SetTimer(a, id, 10, nullptr), id);
    EXPECT_EQ(SetTimer(a, 99, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(a, 5, 20, nullptr), 5u) << "resetting an existing timer needs no new one";
    EXPECT_TRUE(KillTimer(a, 5));
    EXPECT_FALSE(KillTimer(a, 5));
    // Killing timer 5 freed one place, so the id refused above now fits.
    EXPECT_EQ(SetTimer(a, 99, 10, nullptr), 99u);
    DestroyWindow(a);
    EXPECT_FALSE(KillTimer(a, 99)) << "a window's timers go with it";
}

} // namespace
} // namespace winsys::user::testing
