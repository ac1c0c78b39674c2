// SendMessage between tasks: the receiver answers in its own task when it
// waits for messages, ReplyMessage frees the sender early, a waiting sender
// answers what is sent to it, and the interleaving is the same every run.
#include "user_test_machine.h"

#include "winsys/kernel/tasks/task_api.h"

#include <gmock/gmock.h>

namespace winsys::user::testing {
namespace {

using ::testing::ElementsAre;

// kAsk tests an early reply; kAskBack makes the receiver send to the very task that is waiting for
// it.
constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kAskBack = WM_USER + 2;

// Notes whether the message being handled was sent by another task, which is what InSendMessage
// tells.
std::string task_note(const char* what) {
    return std::string(what) + " in=" + (InSendMessage() ? "1" : "0");
}

LRESULT CALLBACK receiver_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kAsk) {
        trace().note(task_note("R handles"));
        // From here on the sender's answer is fixed at 444, but the sender runs only when this
        // task yields, so "R replied" is noted before "S got 444".
        ReplyMessage(444);
        trace().note("R replied");
        // Waiting for messages lets the freed sender run before we return.
        MSG msg;
        // PM_NOREMOVE makes this purely a point to yield at: a queued message would stay for the
        // main loop, yet sends from other tasks are answered while it waits.
        PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
        trace().note("R goes on");
        return 1; // too late: the sender has its answer
    }
    if (message == kAskBack) {
        HWND sender_window = FindWindow("S", nullptr);
        // The sender is itself blocked in SendMessage at this point. It must still answer, or the
        // two tasks would wait for each other for ever. Its 7 comes back here and goes out as 8.
        LRESULT r = SendMessage(sender_window, kAskBack, 0, 0);
        trace().note("R heard back " + std::to_string(r));
        return r + 1;
    }
    // Ends the receiver's message loop, so closing its window also ends its task with exit code 0.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Runs only while the sender waits in its own SendMessage, as its task has no message loop.
LRESULT CALLBACK sender_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kAskBack) {
        trace().note(task_note("S answers R while waiting"));
        return 7;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
}

std::vector<std::string> send_scenario() {
    UserMachine m;
    // The receiver starts first, so its window already exists when the sender looks it up by
    // class.
    HTASK r = m.start("R", [] {
        register_test_class("R", 0, receiver_procedure);
        CreateWindow("R", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        return run_message_loop();
    });
    HTASK s = m.start("S", [r] {
        register_test_class("S", 0, sender_procedure);
        HWND own = CreateWindow("S", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        HWND receiver = FindWindow("R", nullptr);
        EXPECT_EQ(GetWindowTask(receiver), r);
        trace().note("S sends");
        LRESULT early = SendMessage(receiver, kAsk, 0, 0);
        trace().note("S got " + std::to_string(early));
        LRESULT nested = SendMessage(receiver, kAskBack, 0, 0);
        trace().note("S got " + std::to_string(nested));
        // Within one task a send is a call: not "sent from another program".
        trace().note(std::string("same task in=") + (SendMessage(own, WM_USER + 9, 0, 0), InSendMessage() ? "1" : "0"));
        // Posted, not sent, so the sender can finish without waiting; the receiver closes its
        // window later, during run.
        PostMessage(receiver, WM_CLOSE, 0, 0);
        return 0;
    });
    m.run();
    EXPECT_EQ(m.scheduler().exit_code(r), 0);
    EXPECT_EQ(m.scheduler().exit_code(s), 0);
    return trace().lines();
}

TEST(SendBetweenTasks, ReplyMessageFreesTheSenderAndAWaitingSenderAnswersSendsToIt) {
    // "R goes on" comes late because the first handler is still inside PeekMessage when the second
    // send arrives; that send is handled in full, nested in the first, before PeekMessage returns.
    EXPECT_THAT(send_scenario(),
                ElementsAre("S sends", "R handles in=1", "R replied", "S got 444",
                            // R still waits in its PeekMessage, so it answers the next send there.
                            "S answers R while waiting in=1", "R heard back 7", "R goes on", "S got 8",
                            "same task in=0"));
}

TEST(SendBetweenTasks, TheSameScenarioGivesTheSameTraceEveryRun) {
    const std::vector<std::string> first = send_scenario();
    // Compares whole traces, so any change in the order of task switches shows up, and ASSERT
    // stops at the first run that differs.
    for (int run = 0; run < 20; ++run) ASSERT_EQ(send_scenario(), first) << "run " << run;
}

TEST(SendBetweenTasks, TheHostCanSendToATaskWindowAndAnEndedReceiverAnswersZero) {
    UserMachine m;
    HTASK r = m.start("R", [] {
        // Returning the current task as the answer lets the host see which task the procedure ran
        // in.
        register_test_class("R", 0, [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == kAsk) return static_cast<LRESULT>(GetCurrentTask());
            return app_procedure(h, msg, w, l);
        });
        CreateWindow("R", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr);
        return run_message_loop();
    });
    HWND receiver = FindWindow("R", nullptr);
    // The procedure runs in its own task, not on the host.
    EXPECT_EQ(SendMessage(receiver, kAsk, 0, 0), r);
    PostMessage(receiver, WM_CLOSE, 0, 0);
    m.run();
    EXPECT_FALSE(m.scheduler().is_task(r));
    // The window went with its task, so the old handle must give 0 at once rather than leave the
    // host waiting.
    EXPECT_EQ(SendMessage(receiver, kAsk, 0, 0), 0);
}

// --- A subclass placed on another task's window ---

WNDPROC previous_procedure = nullptr;

// Task H installs this, but it runs for P's window, so it notes which task is current. It passes
// each message on through previous_procedure; without that the window would lose its normal
// handling, closing included.
LRESULT CALLBACK hook_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER + 5 || message == WM_DESTROY || message == WM_SYSCOMMAND) {
        bool in_owner = GetCurrentTask() == GetWindowTask(hwnd);
        trace().note("hook sees " + message_name(message) + (in_owner ? " in the window's task" : " elsewhere"));
    }
    return CallWindowProc(previous_procedure, hwnd, message, wparam, lparam);
}

std::vector<std::string> subclass_scenario(bool restore) {
    UserMachine m;
    HTASK p = m.start("P", [] {
        register_test_class("P", 0, app_procedure);
        CreateWindow("P", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150, 0, 0, 0, nullptr);
        return run_message_loop();
    });
    m.start("H", [restore] {
        HWND target = FindWindow("P", nullptr);
        // The Ptr form is needed because a procedure address may be wider than a LONG. The value
        // returned is the procedure being replaced, and the hook needs it to forward messages.
        previous_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(hook_procedure)));
        EXPECT_EQ(GetWindowLong(target, GWL_WNDPROC), 0) << "a procedure does not fit a LONG";
        trace().clear();
        // The send is complete when it returns, whereas the WM_SYSCOMMAND after it is only queued
        // and needs the yield below to reach P before the hook may be taken out.
        SendMessage(target, WM_USER + 5, 0, 0);
        PostMessage(target, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        MSG msg;
        PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE); // lets P take it
        // Restores only while the hook is still the outermost procedure; writing the old one back
        // over a later subclass would cut that one out as well.
        if (restore &&
            GetWindowLongPtr(target, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(hook_procedure))
            SetWindowLongPtr(target, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous_procedure));
        // When nothing was restored, the hook outlives task H: the window is closed and destroyed
        // with the hook still in place.
        PostMessage(target, WM_CLOSE, 0, 0);
        return 0;
    });
    m.run();
    EXPECT_FALSE(m.scheduler().is_task(p));
    std::vector<std::string> out;
    // Keeps the hook's notes and P's own records of the same three messages, so unrelated traffic
    // such as WM_CLOSE cannot disturb the expected order. A rfind from position 0 is a test for a
    // prefix.
    for (const std::string& l : trace().lines())
        if (l.rfind("hook", 0) == 0 || l == "P:WM_USER+5" || l.rfind("P:WM_SYSCOMMAND", 0) == 0 ||
            l == "P:WM_DESTROY")
            out.push_back(l);
    return out;
}

TEST(SubclassAcrossTasks, TheSubclassRunsFirstInTheWindowsTaskAndSeesTheDestroy) {
    // Each hook line comes just before the window's own line for the same message, which shows the
    // order of the chain. 61472 is SC_MINIMIZE, 0xF020, in decimal.
    EXPECT_THAT(subclass_scenario(false),
                ElementsAre("hook sees WM_USER+5 in the window's task", "P:WM_USER+5",
                            "hook sees WM_SYSCOMMAND in the window's task", "P:WM_SYSCOMMAND 61472",
                            "hook sees WM_DESTROY in the window's task", "P:WM_DESTROY"));
}

TEST(SubclassAcrossTasks, RestoringThePreviousProcedureTakesTheSubclassOut) {
    // The first two messages still pass through the hook; only WM_DESTROY, which follows the
    // restore, reaches the window without it.
    EXPECT_THAT(subclass_scenario(true),
                ElementsAre("hook sees WM_USER+5 in the window's task", "P:WM_USER+5",
                            "hook sees WM_SYSCOMMAND in the window's task", "P:WM_SYSCOMMAND 61472",
                            "P:WM_DESTROY"));
}

} // namespace
} // namespace winsys::user::testing
