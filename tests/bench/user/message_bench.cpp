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
long received = 0;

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
        for (long i = 0; i < count; ++i) SendMessage(target, kPing, 0, 0);
        PostMessage(target, kDone, 0, 0);
        return 0;
    });
    m.run();
    double s = seconds_since(start);
    std::printf("SendMessage round trips between two tasks: %ld in %.3f s = %.0f per second (%.1f us each)\n",
                received, s, static_cast<double>(received) / s, s * 1e6 / static_cast<double>(received));
}

} // namespace

int main() {
    posted_throughput(200000);
    send_round_trips(50000);
    return 0;
}
