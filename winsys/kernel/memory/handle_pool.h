// The handle pool moved to winsys/kernel/handles/; this name stays while
// code that includes it is moved over.
#pragma once

#include "winsys/kernel/handles/handle_pool.h"

namespace winsys::memory {
using HandlePool = winsys::HandlePool;
using HandleRange = winsys::HandleRange;
} // namespace winsys::memory
