/*
 * Sets up the common Win16 heap for global memory and adds ownership by task or module. The owner
 * chosen at allocation is the key release_task and release_module later free by.
 */
#include "winsys/kernel/memory/global_heap.h"

namespace winsys::memory {

namespace {

HeapLayout global_layout(std::size_t budget) {
    return HeapLayout{
        .handles = {.first = 0x0106, .step = 8, .last = 0xFFFE, .start = 0},
        .budget = budget,
        .max_block = GlobalHeap::kMaxBlock,
        .discardable_flag = GMEM_DISCARDABLE,
        .share_flag = GMEM_SHARE,
    };
}

Owner task_owner(HTASK task) { return task; }
// Bit 16 keeps modules apart from tasks with the same number: task 5 is owner 5, instance 5 is
// 0x10005.
Owner module_owner(HINSTANCE instance) { return 0x10000u | instance; }

} // namespace

GlobalHeap::GlobalHeap(std::size_t budget) : Win16Heap(global_layout(budget)) {}

HGLOBAL GlobalHeap::alloc(UINT flags, DWORD bytes, HTASK task, HINSTANCE instance, FaultInjector* faults) {
    Owner owner = (flags & GMEM_SHARE) != 0 ? module_owner(instance) : task_owner(task);
    return Win16Heap::alloc(flags, bytes, owner, faults);
}

std::size_t GlobalHeap::release_task(HTASK task) { return release_owner(task_owner(task)); }
std::size_t GlobalHeap::release_module(HINSTANCE instance) { return release_owner(module_owner(instance)); }

} // namespace winsys::memory
