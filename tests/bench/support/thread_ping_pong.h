// The host's own task switch, for baselines: two threads handing a turn back
// and forth through a mutex and condition variables, `switches` times.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ordano::bench {

inline void thread_ping_pong(long switches) {
    std::mutex mutex;
    std::condition_variable turn_changed;
    long turn = 0;
    auto player = [&](long me) {
        std::unique_lock lock(mutex);
        while (turn < switches) {
            turn_changed.wait(lock, [&] { return turn >= switches || turn % 2 == me; });
            if (turn >= switches) break;
            ++turn;
            turn_changed.notify_all();
        }
    };
    std::thread other(player, 1);
    player(0);
    other.join();
}

} // namespace ordano::bench
