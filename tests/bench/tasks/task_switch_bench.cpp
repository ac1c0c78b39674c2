// Task switches per second between two tasks handing the run token back and
// forth through wake and wait (a posted message answered by a posted message).
// Usage: task_switch_bench [round trips] [repeats]
#include "winsys/kernel/tasks/scheduler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using winsys::kernel::Scheduler;
using winsys::kernel::Task;
using winsys::kernel::TaskSpec;

// Both values cover the same stretch of run_until_idle, so dividing switches by seconds gives a
// rate with task start-up left out.
struct Figure {
    std::uint64_t switches;
    double seconds;
};

// Two tasks take turns raising one shared counter until it reaches twice round_trips. With
// round_trips = 3 it stops at 6, three raises by each player.
Figure ping_pong(long round_trips) {
    Scheduler scheduler;
    long exchanged = 0;
    HTASK players[2] = {0, 0};
    auto player = [&](int me) {
        TaskSpec task_spec;
        task_spec.name = me == 0 ? "ping" : "pong";
        // The player index is captured by value because the parameter is gone once player returns,
        // while the entry runs later. The scheduler, counter and handles are shared by reference
        // and outlive run_until_idle.
        task_spec.entry = [&, me](Task&) {
            scheduler.wait_until_woken();
            while (exchanged < 2 * round_trips) {
                ++exchanged;
                scheduler.wake(players[1 - me]);
                scheduler.wait_until_woken();
            }
            // The first player to see the limit must still wake its partner, which is parked
            // inside the loop. Without this the partner would never recheck the counter and
            // finish.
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
    // The counter and the clock are read after both starts, which keeps task creation out of the
    // result.
    std::uint64_t before = scheduler.switch_count();
    auto t0 = std::chrono::steady_clock::now();
    scheduler.run_until_idle();
    auto t1 = std::chrono::steady_clock::now();
    return {scheduler.switch_count() - before, std::chrono::duration<double>(t1 - t0).count()};
}

} // namespace

int main(int argc, char** argv) {
    long round_trips = argc > 1 ? std::atol(argv[1]) : 50000;
    int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<double> rates;
    for (int i = 0; i < repeats; ++i) {
        Figure f = ping_pong(round_trips);
        rates.push_back(static_cast<double>(f.switches) / f.seconds);
        std::printf("run %d: %llu switches in %.3f s\n", i + 1, static_cast<unsigned long long>(f.switches),
                    f.seconds);
    }
    // Sorting puts the median in the middle: 5 repeats pick index 2, and an even number such as 4
    // also picks index 2, the upper of the two middle rates.
    std::sort(rates.begin(), rates.end());
    std::printf("task switches per second (median of %d): %.0f\n", repeats, rates[rates.size() / 2]);
    return 0;
}
