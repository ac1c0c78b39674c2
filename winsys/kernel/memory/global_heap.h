// The machine's global memory: one heap for every task, so a block locked by
// another task is the same memory. Handles are 6 modulo 8 from 0x106 (never
// a local handle). A block belongs to the task that allocated it, except a
// shareable one (GMEM_SHARE, GMEM_DDESHARE), which belongs to the module
// instance whose code allocated it and outlives the task.
#pragma once

#include "winsys/kernel/memory/win16_heap.h"

namespace winsys::memory {

class GlobalHeap : private Win16Heap {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;
    static constexpr std::size_t kMaxBlock = std::size_t{16} << 20;

    explicit GlobalHeap(std::size_t budget = kDefaultBudget);

    HGLOBAL alloc(UINT flags, DWORD bytes, HTASK task, HINSTANCE instance, FaultInjector* faults);
    using Win16Heap::available;
    using Win16Heap::discard;
    using Win16Heap::discard_discardable;
    using Win16Heap::flags;
    using Win16Heap::free;
    using Win16Heap::handle;
    using Win16Heap::live_blocks;
    using Win16Heap::lock;
    using Win16Heap::realloc;
    using Win16Heap::size;
    using Win16Heap::unlock;

    // Free what an ending task or an unloaded module instance owned; return
    // how many blocks went.
    std::size_t release_task(HTASK task);
    std::size_t release_module(HINSTANCE instance);
};

} // namespace winsys::memory
