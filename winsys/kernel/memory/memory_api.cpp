#include "winsys/kernel/memory/memory_api.h"

#include <algorithm>

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/memory/local_heap.h"

namespace {

using winsys::kernel::current_context;

// Looked up on each call, since a ScopedModuleEntry changes the current local heap as code passes
// between modules.
winsys::memory::LocalHeap* local_heap() { return current_context().local_heap; }
winsys::memory::GlobalHeap* global_heap() { return current_context().global_heap; }

// Runs `call` on the heap, or gives `none` when there is no heap.
template <typename Heap, typename Call, typename Value>
auto with_heap(Heap* heap, Value none, Call call) {
    // The result takes the common type of both branches, so callers pass a typed `none`: HLOCAL{0}
    // keeps a handle type where a plain 0 could widen it to int.
    return heap != nullptr ? call(*heap) : none;
}

} // namespace

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    auto& context = current_context();
    return with_heap(context.local_heap, HLOCAL{0}, [&](auto& heap) { return heap.alloc(flags, bytes, context.faults); });
}

void* LocalLock(HLOCAL handle) {
    return with_heap(local_heap(), static_cast<void*>(nullptr), [&](auto& heap) { return heap.lock(handle); });
}

BOOL LocalUnlock(HLOCAL handle) {
    return with_heap(local_heap(), BOOL{FALSE}, [&](auto& heap) { return heap.unlock(handle); });
}

HLOCAL LocalReAlloc(HLOCAL handle, UINT bytes, UINT flags) {
    auto& context = current_context();
    return with_heap(context.local_heap, HLOCAL{0},
                     [&](auto& heap) { return heap.realloc(handle, bytes, flags, context.faults); });
}

UINT LocalSize(HLOCAL handle) {
    return with_heap(local_heap(), UINT{0}, [&](auto& heap) { return static_cast<UINT>(heap.size(handle)); });
}

UINT LocalFlags(HLOCAL handle) {
    // Zero would read as a valid block with no locks, so a missing heap answers like an unknown
    // handle.
    return with_heap(local_heap(), LMEM_INVALID_HANDLE, [&](auto& heap) { return heap.flags(handle); });
}

HLOCAL LocalFree(HLOCAL handle) {
    // NULL means freed, so with no heap the handle itself comes back to signal failure.
    return with_heap(local_heap(), handle, [&](auto& heap) { return heap.free(handle); });
}

HLOCAL LocalDiscard(HLOCAL handle) {
    return with_heap(local_heap(), HLOCAL{0}, [&](auto& heap) { return heap.discard(handle); });
}

HLOCAL LocalHandle(const void* address) {
    return with_heap(local_heap(), HLOCAL{0}, [&](auto& heap) { return heap.handle(address); });
}

// The requested size is ignored and nothing is moved; this just reports free space. The value is
// capped before the cast, so a heap with 70000 bytes free reports 65535 rather than a truncated
// number.
UINT LocalCompact(UINT) {
    return with_heap(local_heap(), UINT{0}, [](auto& heap) {
        return static_cast<UINT>(std::min<DWORD>(heap.available(), 0xFFFF));
    });
}

// Sets nothing up: the local heap comes from the context, not from a segment the caller prepares.
BOOL LocalInit(UINT, UINT, UINT) { return TRUE; }

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    auto& context = current_context();
    return with_heap(context.global_heap, HGLOBAL{0}, [&](auto& heap) {
        // Both the task and the module instance are passed because the heap picks the owner from
        // the flags: the instance for GMEM_SHARE, otherwise the task.
        return heap.alloc(flags, bytes, context.task, context.module_instance, context.faults);
    });
}

void* GlobalLock(HGLOBAL handle) {
    return with_heap(global_heap(), static_cast<void*>(nullptr), [&](auto& heap) { return heap.lock(handle); });
}

BOOL GlobalUnlock(HGLOBAL handle) {
    return with_heap(global_heap(), BOOL{FALSE}, [&](auto& heap) { return heap.unlock(handle); });
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    auto& context = current_context();
    return with_heap(context.global_heap, HGLOBAL{0},
                     [&](auto& heap) { return heap.realloc(handle, bytes, flags, context.faults); });
}

DWORD GlobalSize(HGLOBAL handle) {
    return with_heap(global_heap(), DWORD{0}, [&](auto& heap) { return heap.size(handle); });
}

UINT GlobalFlags(HGLOBAL handle) {
    // As with local flags, a missing heap must not look like an unlocked block.
    return with_heap(global_heap(), GMEM_INVALID_HANDLE, [&](auto& heap) { return heap.flags(handle); });
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    // Failure is the handle coming back, as in LocalFree.
    return with_heap(global_heap(), handle, [&](auto& heap) { return heap.free(handle); });
}

HGLOBAL GlobalDiscard(HGLOBAL handle) {
    return with_heap(global_heap(), HGLOBAL{0}, [&](auto& heap) { return heap.discard(handle); });
}

HGLOBAL GlobalHandle(const void* address) {
    return with_heap(global_heap(), HGLOBAL{0}, [&](auto& heap) { return heap.handle(address); });
}

// Ignores the requested size too, but needs no cap, as a DWORD holds the whole count.
DWORD GlobalCompact(DWORD) {
    return with_heap(global_heap(), DWORD{0}, [](auto& heap) { return heap.available(); });
}
