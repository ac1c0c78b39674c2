// 16-bit handle numbers from a range: first, first + step, ... up to a last
// value, handed out in turn round the whole range, so a freed number comes
// back only after every other free one has been used (a stale handle then
// finds nothing instead of someone else's object). Every kind of handle of
// the platform (memory blocks, instances, tasks, resources) comes from one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace winsys {

struct HandleRange {
    std::uint16_t first;
    std::uint16_t step;
    std::uint16_t last;   // highest value that may be issued
    std::uint32_t start = 0; // index of the first value handed out (taken modulo the count)
};

class HandlePool {
  public:
    explicit HandlePool(HandleRange range);

    // nullopt when every number is in use.
    std::optional<std::uint16_t> issue();
    void retire(std::uint16_t handle);
    bool in_use(std::uint16_t handle) const;

  private:
    std::optional<std::uint32_t> index_of(std::uint16_t handle) const;

    HandleRange range_;
    std::vector<bool> in_use_;
    std::uint32_t next_;
    std::uint32_t used_ = 0;
};

} // namespace winsys
