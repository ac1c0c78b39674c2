// Task switches between two tasks handing the run token back and forth
// through wake and wait (a posted message answered by a posted message),
// beside two host threads handing a turn back and forth.
// Usage: task_switch_bench [round trips]
#include "winsys/kernel/tasks/scheduler.h"

#include <cstdio>
#include <cstdlib>

#include "tests/bench/support/bench_timing.h"
#include "tests/bench/support/thread_ping_pong.h"

namespace {

using winsys::kernel::Scheduler;
using winsys::kernel::Task;
using winsys::kernel::TaskSpec;

// The switches made.
std::uint64_t ping_pong(long round_trips) {
    Scheduler scheduler;
    long exchanged = 0;
    HTASK players[2] = {0, 0};
    auto player = [&](int me) {
        TaskSpec task_spec;
        task_spec.name = me == 0 ? "ping" : "pong";
        task_spec.entry = [&, me](Task&) {
            scheduler.wait_until_woken();
            while (exchanged < 2 * round_trips) {
                ++exchanged;
                scheduler.wake(players[1 - me]);
                scheduler.wait_until_woken();
            }
            scheduler.wake(players[1 - me]);
            return 0;
        };
        return task_spec;
    };
    for (int me = 0; me < 2; ++me) {
        auto started = scheduler.start(player(me));
        if (!started.ok()) {
            std::fputs("task_switch_bench: could not start a task\n", stderr);
            std::exit(1);
        }
        players[me] = started.value();
    }
    scheduler.wake(players[0]);
    const std::uint64_t before = scheduler.switch_count();
    scheduler.run_until_idle();
    return scheduler.switch_count() - before;
}

} // namespace

int main(int argc, char** argv) {
    const long round_trips = argc > 1 ? std::atol(argv[1]) : 50000;
    std::uint64_t switches = 0;
    ordano::bench::compare(
        "task switches between two tasks (wake and wait)", [&] { switches = ping_pong(round_trips); },
        "host threads handing a turn (condition variable)", [&] { ordano::bench::thread_ping_pong(2 * round_trips); },
        2 * round_trips);
    std::printf("(%llu switches in each run)\n", static_cast<unsigned long long>(switches));
    return 0;
}
