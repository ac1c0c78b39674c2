// Task handles: 16-bit, nonzero, unique among the tasks the scheduler still
// knows (live or not yet reaped), and handed out cyclically so that a handle
// just freed is not given again at once.
#pragma once

#include "winsys/win16_types.h"

#include <optional>
#include <set>

namespace winsys::kernel {

class TaskHandlePool {
  public:
    // nullopt when every handle is taken.
    std::optional<HTASK> acquire();
    void release(HTASK handle);
    bool in_use(HTASK handle) const { return used_.contains(handle); }

  private:
    std::set<HTASK> used_;
    HTASK last_ = 0;
};

} // namespace winsys::kernel
