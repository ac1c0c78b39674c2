// Message throughput between two tasks: messages posted by one task and
// taken by another, and SendMessage round trips between them. Prints figures.
#include "../../winsys/user/user_test_machine.h"

#include "winsys/kernel/tasks/task_api.h"

#include <chrono>
#include <cstdio>

namespace {

using winsys::user::testing::UserMachine;
using winsys::user::testing::register_test_class;

constexpr UINT kPing = WM_USER + 1;
constexpr UINT kDone = WM_USER + 2;
// Shared by the receiving window procedure and the function that prints the figures, so each run
// that uses it sets it back to zero first.
long received = 0;

// The new count is also the reply that SendMessage hands back to its caller. kDone turns into a
// quit message, which makes GetMessage return zero and ends the receiver's loop.
LRESULT CALLBACK counting_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kPing) return ++received;
    if (message == kDone) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

int receiver() {
    register_test_class("Receiver", 0, counting_procedure);
    CreateWindow("Receiver", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void posted_throughput(long count) {
    UserMachine m;
    received = 0;
    m.start("Receiver", receiver);
    auto start = std::chrono::steady_clock::now();
    // The Receiver is started before this task because the sender looks its window up once, by
    // class name, and uses that handle for the whole run.
    m.start("Sender", [count] {
        HWND target = FindWindow("Receiver", nullptr);
        for (long i = 0; i < count; ++i) {
            // A full queue makes the sender let the receiver drain it.
            while (!PostMessage(target, kPing, 0, 0)) Yield();
        }
        PostMessage(target, kDone, 0, 0);
        return 0;
    });
    m.run();
    double s = seconds_since(start);
    // The rate is worked out from the messages that were counted on arrival, not from the number
    // asked for.
    std::printf("posted messages between two tasks: %ld in %.3f s = %.0f per second\n", received, s,
                static_cast<double>(received) / s);
}

void send_round_trips(long count) {
    UserMachine m;
    received = 0;
    m.start("Receiver", receiver);
    auto start = std::chrono::steady_clock::now();
    m.start("Sender", [count] {
        HWND target = FindWindow("Receiver", nullptr);
        // SendMessage returns after the other task's procedure has replied, so one message is
        // under way at a time and each pass is a full round trip. For 50000 messages in 0.5 s the
        // figure below comes to 10 us each.
        for (long i = 0; i < count; ++i) SendMessage(target, kPing, 0, 0);
        PostMessage(target, kDone, 0, 0);
        return 0;
    });
    m.run();
    double s = seconds_since(start);
    std::printf("SendMessage round trips between two tasks: %ld in %.3f s = %.0f per second (%.1f us each)\n",
                received, s, static_cast<double>(received) / s, s * 1e6 / static_cast<double>(received));
}

// Two tasks handing one posted message back and forth: every message is taken
// by a task that waits for it, so each one is a task switch.
LRESULT CALLBACK rally_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kPing) {
        const HWND other = static_cast<HWND>(lparam);
        // wparam holds the returns still to play. A serve of 2 goes to Ponger, comes back as 1 and
        // goes out again as 0; Ponger then posts kDone to Pinger and quits, so both loops end.
        if (wparam == 0) {
            PostMessage(other, kDone, 0, 0);
            PostQuitMessage(0);
        } else {
            // The sender's own window travels in lparam, which is how the other side knows where
            // to post its answer.
            PostMessage(other, kPing, static_cast<WPARAM>(wparam - 1), static_cast<LPARAM>(hwnd));
        }
        return 0;
    }
    if (message == kDone) PostQuitMessage(0);
    return DefWindowProc(hwnd, message, wparam, lparam);
}

// Both players run this code. The one with a null serve_to waits for a ball, and the other serves
// once its own window exists, as that handle is the return address. The class name doubles as the
// key FindWindow searches by.
int rally_player(const char* name, const char* serve_to, WPARAM rally) {
    register_test_class(name, 0, rally_procedure);
    HWND self = CreateWindow(name, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    if (serve_to != nullptr) PostMessage(FindWindow(serve_to, nullptr), kPing, rally, static_cast<LPARAM>(self));
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
}

void posted_rally(WPARAM count) {
    UserMachine m;
    m.start("Ponger", [] { return rally_player("Ponger", nullptr, 0); });
    // Ponger is started before this reading and Pinger after it, so the difference taken after the
    // run includes Pinger's start and first serve.
    const std::uint64_t switches_before = m.scheduler().switch_count();
    auto start = std::chrono::steady_clock::now();
    m.start("Pinger", [count] { return rally_player("Pinger", "Ponger", count); });
    m.run();
    double s = seconds_since(start);
    const std::uint64_t switches = m.scheduler().switch_count() - switches_before;
    std::printf("task switches between two tasks exchanging posted messages: %llu in %.3f s = %.0f per "
                "second (%u messages)\n",
                static_cast<unsigned long long>(switches), s, static_cast<double>(switches) / s,
                static_cast<unsigned>(count));
}

} // namespace

int main() {
    posted_throughput(200000);
    send_round_trips(50000);
    posted_rally(50000);
    return 0;
}
