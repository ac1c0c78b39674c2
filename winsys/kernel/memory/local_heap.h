// The local heap of one module instance: up to 64 KB of blocks, as the
// platform's data segment held, with handles that are multiples of 4 from
// 0x100 (never 0, 1 or 2, never a global handle). Owned by the module
// instance; made current while its code runs (kernel::ScopedModuleEntry).
#pragma once

#include "winsys/kernel/memory/win16_heap.h"

namespace winsys::memory {

class LocalHeap : private Win16Heap {
  public:
    static constexpr std::size_t kDefaultBudget = 0xFFFF;

    // `instance` only varies where numbering starts, so that two heaps rarely
    // hand out the same handles and a handle used in the wrong heap shows.
    explicit LocalHeap(HINSTANCE instance = 0, std::size_t budget = kDefaultBudget);

    HLOCAL alloc(UINT flags, UINT bytes, FaultInjector* faults);
    HLOCAL realloc(HLOCAL handle, UINT bytes, UINT flags, FaultInjector* faults);
    using Win16Heap::available;
    using Win16Heap::discard;
    using Win16Heap::discard_discardable;
    using Win16Heap::flags;
    using Win16Heap::free;
    using Win16Heap::handle;
    using Win16Heap::live_blocks;
    using Win16Heap::lock;
    using Win16Heap::size;
    using Win16Heap::unlock;
};

} // namespace winsys::memory
