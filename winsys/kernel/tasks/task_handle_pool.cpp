/*
 * Searches the set of used handles cyclically, starting after the last one handed out.
 */
#include "winsys/kernel/tasks/task_handle_pool.h"

namespace winsys::kernel {

std::optional<HTASK> TaskHandlePool::acquire() {
    HTASK candidate = last_;
    // 0xFFFF tries visit each nonzero value once, so a full pool ends in nullopt.
    for (unsigned tries = 0; tries < 0xFFFFu; ++tries) {
        candidate = candidate == 0xFFFF ? HTASK{1} : static_cast<HTASK>(candidate + 1);
        if (!used_.contains(candidate)) {
            used_.insert(candidate);
            last_ = candidate;
            return candidate;
        }
    }
    return std::nullopt;
}

void TaskHandlePool::release(HTASK handle) { used_.erase(handle); }

} // namespace winsys::kernel
