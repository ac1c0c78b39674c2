/*
 * Caches the process id and counts forks, both kept current by handlers that the first call of
 * either public function registers; earlier forks are not counted.
 */
#include "winsys/dos/sharing/process_forks.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace winsys::dos {
namespace {

std::atomic<pid_t> cached_pid{0};
std::atomic<std::uint64_t> forks{0};

// Runs before the split, so parent and child both carry the raised count.
void before_fork() { forks.fetch_add(1, std::memory_order_relaxed); }
// The child inherits the parent's cached id; 0 makes its next this_process_id() ask the host
// again.
void in_child() { cached_pid.store(0, std::memory_order_relaxed); }

void watch_forks() {
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(before_fork, nullptr, in_child); });
}

} // namespace

pid_t this_process_id() {
    watch_forks();
    pid_t pid = cached_pid.load(std::memory_order_relaxed);
    if (pid == 0) {
        pid = ::getpid();
        cached_pid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

std::uint64_t forks_so_far() {
    watch_forks();
    return forks.load(std::memory_order_relaxed);
}

} // namespace winsys::dos
