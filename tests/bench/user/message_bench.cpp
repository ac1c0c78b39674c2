// Message throughput between two tasks: messages posted by one task and
// taken by another (beside a queue of the same messages in one thread), and
// SendMessage round trips and posted rallies between them (beside host
// threads handing a turn back and forth as often).
#include "../../winsys/user/user_test_machine.h"

#include "winsys/kernel/tasks/task_api.h"

#include <cstdio>
#include <deque>

#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/thread_ping_pong.h"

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

// The milliseconds from the sender's start until the receiver has taken its
// last message: `send` is called with the receiver's window for each of `count`.
template <typename Send>
double sender_to_receiver(long count, Send send) {
    UserMachine m;
    received = 0;
    m.start("Receiver", receiver);
    return ordano::bench::ms_of([&] {
        m.start("Sender", [count, send] {
            HWND target = FindWindow("Receiver", nullptr);
            for (long i = 0; i < count; ++i) send(target);
            PostMessage(target, kDone, 0, 0);
            return 0;
        });
        m.run();
    });
}

double posted_throughput(long count) {
    return sender_to_receiver(count, [](HWND target) {
        // A full queue makes the sender let the receiver drain it.
        while (!PostMessage(target, kPing, 0, 0)) Yield();
    });
}

// The same messages through a plain queue, in one thread.
double plain_queue(long count) {
    return ordano::bench::ms_of([&] {
        std::deque<MSG> queue;
        long taken = 0;
        for (long i = 0; i < count; ++i) {
            queue.push_back(MSG{0, kPing, 0, 0, 0, {0, 0}});
            // Taken as it comes, a queue's worth at a time.
            if (queue.size() == 64 || i + 1 == count) {
                for (; !queue.empty(); queue.pop_front()) taken += queue.front().message == kPing;
            }
        }
        ordano::bench::keep(taken);
    });
}

double send_round_trips(long count) {
    return sender_to_receiver(count, [](HWND target) { SendMessage(target, kPing, 0, 0); });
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

double posted_rally(WPARAM count) {
    UserMachine m;
    m.start("Ponger", [] { return rally_player("Ponger", nullptr, 0); });
    return ordano::bench::ms_of([&] {
        m.start("Pinger", [count] { return rally_player("Pinger", "Ponger", count); });
        m.run();
    });
}

} // namespace

int main() {
    using ordano::bench::best_measured;
    using ordano::bench::report;
    constexpr long kPosted = 200000, kSent = 50000, kRally = 50000;
    const auto threads = [](long switches) {
        return best_measured([=] { return ordano::bench::ms_of([=] { ordano::bench::thread_ping_pong(switches); }); });
    };
    report({"posted messages between two tasks", best_measured([] { return posted_throughput(kPosted); })},
           {"a plain queue in one thread", best_measured([] { return plain_queue(kPosted); })}, kPosted);
    report({"SendMessage round trips between two tasks", best_measured([] { return send_round_trips(kSent); })},
           {"host threads, two turns each", threads(2 * kSent)}, kSent);
    report({"posted messages rallied between two tasks", best_measured([] { return posted_rally(kRally); })},
           {"host threads, a turn each", threads(kRally)}, kRally);
    return 0;
}
