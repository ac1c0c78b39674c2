// 16-bit handle numbers for one heap: first, first + step, ... up to a last
// value, issued in turn round the whole range, so a freed number comes back
// only after every other free one has been used (stale handles then fail
// instead of meeting a new block).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace winsys::memory {

struct HandleRange {
    std::uint16_t first;
    std::uint16_t step;
    std::uint16_t last;   // highest value that may be issued
    std::uint32_t start;  // index of the first value handed out (taken modulo the count)
};

class HandlePool {
  public:
    explicit HandlePool(HandleRange range);

    // nullopt when every number is in use.
    std::optional<std::uint16_t> issue();
    void retire(std::uint16_t handle);

  private:
    std::optional<std::uint32_t> index_of(std::uint16_t handle) const;

    HandleRange range_;
    std::vector<bool> in_use_;
    std::uint32_t next_;
    std::uint32_t used_ = 0;
};

} // namespace winsys::memory
