/*
 * Sets up the common Win16 heap for one module instance and forwards allocation to it with a fixed
 * owner.
 */
#include "winsys/kernel/memory/local_heap.h"

namespace winsys::memory {

namespace {

// start is an index, not a handle: instance 1 begins at 0x100 + 61 * 4 = 0x1F4.
HeapLayout local_layout(HINSTANCE instance, std::size_t budget) {
    return HeapLayout{
        .handles = {.first = 0x0100, .step = 4, .last = 0xFFFC, .start = instance * 61u},
        .budget = budget,
        .max_block = 0xFFFF,
        .discardable_flag = LMEM_DISCARDABLE,
        .share_flag = 0,
    };
}

} // namespace

LocalHeap::LocalHeap(HINSTANCE instance, std::size_t budget) : Win16Heap(local_layout(instance, budget)) {}

HLOCAL LocalHeap::alloc(UINT flags, UINT bytes, FaultInjector* faults) {
    // Owner 0 serves for every block, as the whole heap belongs to one instance.
    return Win16Heap::alloc(flags, bytes, 0, faults);
}

HLOCAL LocalHeap::realloc(HLOCAL handle, UINT bytes, UINT flags, FaultInjector* faults) {
    return Win16Heap::realloc(handle, bytes, flags, faults);
}

} // namespace winsys::memory
