/*
 * Maps handle numbers to slots of a bit vector and searches it in a circle from a moving cursor,
 * with used_ counting the slots taken.
 */
#include "winsys/base/handles/handle_pool.h"

namespace winsys {

// With first 16, step 8 and last 40 there are (40 - 16) / 8 + 1 = 4 slots; start 5 wraps to slot
// 1, so handle 24 comes first.
HandlePool::HandlePool(HandleRange range)
    : range_(range), in_use_((range.last - range.first) / range.step + 1u, false),
      next_(range.start % static_cast<std::uint32_t>(in_use_.size())) {}

std::optional<std::uint16_t> HandlePool::issue() {
    auto count = static_cast<std::uint32_t>(in_use_.size());
    // Also guarantees that the search below meets a free slot and ends.
    if (used_ == count) return std::nullopt;
    while (in_use_[next_]) next_ = (next_ + 1) % count;
    std::uint32_t index = next_;
    in_use_[index] = true;
    ++used_;
    next_ = (next_ + 1) % count;
    return static_cast<std::uint16_t>(range_.first + index * range_.step);
}

bool HandlePool::in_use(std::uint16_t handle) const {
    auto index = index_of(handle);
    return index && in_use_[*index];
}

// A number outside the range or already free is ignored, which keeps used_ right.
void HandlePool::retire(std::uint16_t handle) {
    if (auto index = index_of(handle); index && in_use_[*index]) {
        in_use_[*index] = false;
        --used_;
    }
}

std::optional<std::uint32_t> HandlePool::index_of(std::uint16_t handle) const {
    if (handle < range_.first || handle > range_.last || (handle - range_.first) % range_.step != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>((handle - range_.first) / range_.step);
}

} // namespace winsys
