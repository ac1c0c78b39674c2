/*
 * A cursor walks the range and skips handles still in use_, and release only removes a handle from
 * that set.
 */
#include "winsys/kernel/modules/handle_pool.h"

namespace winsys::modules {

// last is rounded down to a value the steps reach: 10 to 20 by 4 gives 18, so the cursor meets
// last_ exactly and wraps.
HandlePool::HandlePool(HANDLE first, HANDLE last, HANDLE step)
    : first_(first), last_(static_cast<HANDLE>(last - (last - first) % step)), step_(step), next_(first) {}

std::optional<HANDLE> HandlePool::acquire() {
    const std::size_t span = static_cast<std::size_t>(last_ - first_) / step_ + 1;
    if (used_.size() >= span) return std::nullopt;
    for (;;) {
        const HANDLE candidate = next_;
        next_ = next_ == last_ ? first_ : static_cast<HANDLE>(next_ + step_);
        if (used_.insert(candidate).second) return candidate;
    }
}

void HandlePool::release(HANDLE handle) { used_.erase(handle); }

} // namespace winsys::modules
