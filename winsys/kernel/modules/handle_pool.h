// 16-bit handles from a fixed range (every `step`-th value from `first`),
// handed out cyclically so that a handle just released is not given again at
// once (a stale handle then finds nothing rather than someone else's object).
#pragma once

#include "winsys/win16_types.h"

#include <optional>
#include <set>

namespace winsys::modules {

class HandlePool {
  public:
    HandlePool(HANDLE first, HANDLE last, HANDLE step = 1);

    std::optional<HANDLE> acquire(); // nullopt when the range is used up
    void release(HANDLE handle);
    bool in_use(HANDLE handle) const { return used_.contains(handle); }

  private:
    HANDLE first_;
    HANDLE last_;
    HANDLE step_;
    HANDLE next_;
    std::set<HANDLE> used_;
};

} // namespace winsys::modules
