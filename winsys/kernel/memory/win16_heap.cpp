#include "winsys/kernel/memory/win16_heap.h"

#include <algorithm>
#include <cstring>

#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/memory/memory_api.h"

namespace winsys::memory {

namespace {

// The flag bits both heaps share.
static_assert(LMEM_MOVEABLE == GMEM_MOVEABLE && LMEM_ZEROINIT == GMEM_ZEROINIT &&
              LMEM_MODIFY == GMEM_MODIFY && LMEM_DISCARDED == GMEM_DISCARDED &&
              LMEM_INVALID_HANDLE == GMEM_INVALID_HANDLE && LMEM_LOCKCOUNT == GMEM_LOCKCOUNT);

bool injected(FaultInjector* faults) { return faults != nullptr && faults->check(FaultOp::allocation).has_value(); }

void initialise(std::byte* from, std::byte* to, bool zero) { std::fill(from, to, zero ? std::byte{0} : kFreshFill); }

// Every live block has an address of its own, even at size 0.
std::unique_ptr<std::byte[]> make_storage(std::size_t bytes, bool zero) {
    auto data = std::make_unique_for_overwrite<std::byte[]>(std::max<std::size_t>(bytes, 1));
    initialise(data.get(), data.get() + bytes, zero);
    return data;
}

} // namespace

Win16Heap::Win16Heap(const HeapLayout& layout) : layout_(layout), pool_(layout.handles) {}

Win16Heap::Block* Win16Heap::find(HANDLE handle) {
    auto it = blocks_.find(handle);
    return it != blocks_.end() ? &it->second : nullptr;
}

const Win16Heap::Block* Win16Heap::find(HANDLE handle) const {
    auto it = blocks_.find(handle);
    return it != blocks_.end() ? &it->second : nullptr;
}

HANDLE Win16Heap::alloc(UINT flags, DWORD bytes, Owner owner, FaultInjector* faults) {
    std::lock_guard guard(mutex_);
    if (injected(faults) || bytes > layout_.max_block) return 0;
    Block block;
    block.moveable = (flags & GMEM_MOVEABLE) != 0;
    // A fixed block is never marked discardable, even if the caller sets that bit.
    block.discardable = block.moveable && (flags & layout_.discardable_flag) != 0;
    block.shared = (flags & layout_.share_flag) != 0;
    block.owner = owner;
    // A moveable block of no bytes starts out discarded, as on the platform.
    block.discarded = block.moveable && bytes == 0;
    if (!block.discarded && used_ + bytes > layout_.budget) return 0;
    // The handle is taken only after the limits have passed, so a refused request uses none up.
    auto handle = pool_.issue();
    if (!handle) return 0;
    if (!block.discarded) {
        block.data = make_storage(bytes, (flags & GMEM_ZEROINIT) != 0);
        block.size = bytes;
        block.capacity = bytes;
        used_ += bytes;
    }
    blocks_.emplace(*handle, std::move(block));
    return *handle;
}

void* Win16Heap::lock(HANDLE handle) {
    std::lock_guard guard(mutex_);
    Block* block = find(handle);
    if (block == nullptr || block->discarded) return nullptr;
    // Fixed blocks are not counted, so their lock count stays 0 and free never refuses them.
    if (block->moveable) ++block->locks;
    return block->data.get();
}

// TRUE means still locked: after two locks the first unlock returns TRUE and the second FALSE. An
// unknown handle or a count already at 0 also gives FALSE.
BOOL Win16Heap::unlock(HANDLE handle) {
    std::lock_guard guard(mutex_);
    Block* block = find(handle);
    if (block == nullptr || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HANDLE Win16Heap::realloc(HANDLE handle, DWORD bytes, UINT flags, FaultInjector* faults) {
    std::lock_guard guard(mutex_);
    Block* block = find(handle);
    if (block == nullptr) return 0;
    // In this mode bytes is ignored and the contents stay as they are. Leaving out the discardable
    // bit clears that property.
    if (flags & GMEM_MODIFY) {
        // Only the flags change; the moveable flag turns a fixed block moveable.
        if (flags & GMEM_MOVEABLE) block->moveable = true;
        block->discardable = block->moveable && (flags & layout_.discardable_flag) != 0;
        return handle;
    }
    // Zero bytes with the moveable flag means discard. Without the flag the block goes through
    // resize and stays live at size 0.
    if (bytes == 0 && (flags & GMEM_MOVEABLE)) return discard_block(*block) ? handle : 0;
    return resize(*block, bytes, flags, faults) ? handle : 0;
}

// All checks come before the first change to the block, so a failed call leaves its contents, size
// and used_ as they were.
Status<MemoryError> Win16Heap::resize(Block& block, std::size_t bytes, UINT flags, FaultInjector* faults) {
    if (bytes > layout_.max_block) return fail(MemoryError::too_large);
    std::size_t old_size = block.discarded ? 0 : block.size;
    if (bytes > old_size) {
        if (injected(faults)) return fail(MemoryError::out_of_memory);
        // The block's old share is taken out before the new one goes in: with used_ at 100,
        // growing from 40 to 60 is checked as 120.
        if (used_ - old_size + bytes > layout_.budget) return fail(MemoryError::out_of_memory);
    }
    bool zero = (flags & GMEM_ZEROINIT) != 0;
    if (block.discarded) {
        block.data = make_storage(bytes, zero);
        block.capacity = bytes;
        block.discarded = false;
    } else if (bytes > block.capacity) {
        // Growing out of its storage moves the block, which a lock forbids.
        if (block.locks > 0) return fail(MemoryError::locked);
        if (!block.moveable && !(flags & GMEM_MOVEABLE)) return fail(MemoryError::not_moveable);
        auto data = make_storage(bytes, zero);
        // The new storage was filled whole, so copying the old bytes over its front leaves only
        // the added tail fresh: from 4 to 10 bytes, bytes 4 to 9 keep the fill.
        std::memcpy(data.get(), block.data.get(), block.size);
        block.data = std::move(data);
        block.capacity = bytes;
    } else if (bytes > block.size) {
        // Shrinking keeps the storage, so growing back needs no move and works under a lock. A
        // block cut from 100 to 40 and raised to 80 has bytes 40 to 79 filled again, which hides
        // what they held before.
        initialise(block.data.get() + block.size, block.data.get() + bytes, zero);
    }
    used_ = used_ - old_size + bytes;
    block.size = bytes;
    return {};
}

bool Win16Heap::discard_block(Block& block) {
    if (!block.moveable || block.locks > 0) return false;
    if (!block.discarded) {
        used_ -= block.size;
        block.data.reset();
        block.size = 0;
        block.capacity = 0;
        block.discarded = true;
    }
    return true;
}

DWORD Win16Heap::size(HANDLE handle) const {
    std::lock_guard guard(mutex_);
    const Block* block = find(handle);
    return block != nullptr && !block->discarded ? static_cast<DWORD>(block->size) : 0;
}

UINT Win16Heap::flags(HANDLE handle) const {
    std::lock_guard guard(mutex_);
    const Block* block = find(handle);
    if (block == nullptr) return GMEM_INVALID_HANDLE;
    // The count is capped at the mask, since a larger one would spill into the flag bits above it.
    UINT flags = static_cast<UINT>(std::min<std::uint32_t>(block->locks, GMEM_LOCKCOUNT));
    if (block->discardable) flags |= layout_.discardable_flag;
    if (block->discarded) flags |= GMEM_DISCARDED;
    if (block->shared) flags |= layout_.share_flag;
    return flags;
}

void Win16Heap::erase(std::unordered_map<HANDLE, Block>::iterator it) {
    if (!it->second.discarded) used_ -= it->second.size;
    // The key lives in the map's node, so the handle must be retired before the node is erased.
    pool_.retire(it->first);
    blocks_.erase(it);
}

// Success is 0; a refusal hands the same handle back.
HANDLE Win16Heap::free(HANDLE handle) {
    std::lock_guard guard(mutex_);
    auto it = blocks_.find(handle);
    // A locked block stays: someone still holds its address.
    if (it == blocks_.end() || it->second.locks > 0) return handle;
    erase(it);
    return 0;
}

HANDLE Win16Heap::discard(HANDLE handle) {
    std::lock_guard guard(mutex_);
    Block* block = find(handle);
    return block != nullptr && discard_block(*block) ? handle : 0;
}

HANDLE Win16Heap::handle(const void* address) const {
    std::lock_guard guard(mutex_);
    auto target = reinterpret_cast<std::uintptr_t>(address);
    for (const auto& [handle, block] : blocks_) {
        if (block.discarded) continue;
        auto start = reinterpret_cast<std::uintptr_t>(block.data.get());
        // A live block of size 0 counts as one byte long, so its own address still finds it. The
        // test uses size, not capacity, so addresses in a shrunk-off tail find nothing.
        if (target >= start && target < start + std::max<std::size_t>(block.size, 1)) return handle;
    }
    return 0;
}

DWORD Win16Heap::available() const {
    std::lock_guard guard(mutex_);
    return static_cast<DWORD>(layout_.budget - used_);
}

std::size_t Win16Heap::discard_discardable() {
    std::lock_guard guard(mutex_);
    std::size_t count = 0;
    // discard_block refuses locked blocks, so they are not counted. It leaves the map entry in
    // place, which keeps this loop valid.
    for (auto& [handle, block] : blocks_)
        if (block.discardable && !block.discarded && discard_block(block)) ++count;
    return count;
}

std::size_t Win16Heap::release_owner(Owner owner) {
    std::lock_guard guard(mutex_);
    std::size_t count = 0;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // Erasing invalidates the iterator, so its successor is taken first.
        auto next = std::next(it);
        if (it->second.owner == owner) {
            erase(it);
            ++count;
        }
        it = next;
    }
    return count;
}

std::size_t Win16Heap::live_blocks() const {
    std::lock_guard guard(mutex_);
    // Discarded blocks count too, since they keep their map entry.
    return blocks_.size();
}

} // namespace winsys::memory
