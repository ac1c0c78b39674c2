// A heap of blocks reached through 16-bit handles, with the platform's flag
// words: moveable and fixed blocks, zero-filled or not, discardable ones, lock
// counts, re-allocation. The local heaps and the global heap are this one code
// with different handle ranges, limits and flag bits.
//
// Addresses: a block's storage is its own host allocation. A locked block
// never moves; an unlocked moveable block moves whenever it grows beyond its
// storage; a fixed block moves only when re-allocated with the moveable flag.
// Handles are not addresses: even a fixed block's address comes from Lock.
//
// Fresh bytes not asked to be zeroed are filled with kFreshFill, so code that
// forgets the zero-init flag shows it at once and the same way every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "winsys/base/context/result.h"
#include "winsys/base/handles/handle_pool.h"
#include "winsys/win16_types.h"

namespace winsys {
class FaultInjector;
}

namespace winsys::memory {

constexpr std::byte kFreshFill{0xCC};

struct HeapLayout {
    HandleRange handles;
    std::size_t budget;    // bytes all blocks may hold together
    std::size_t max_block; // largest single block
    UINT discardable_flag; // LMEM_DISCARDABLE or GMEM_DISCARDABLE
    UINT share_flag;       // reported by Flags; 0 for local heaps
};

// Who a block belongs to; the global heap frees by owner when a task ends or
// a module is unloaded.
using Owner = std::uint32_t;

enum class MemoryError { out_of_memory, too_large, locked, not_moveable };

class Win16Heap {
  public:
    explicit Win16Heap(const HeapLayout& layout);
    Win16Heap(const Win16Heap&) = delete;
    Win16Heap& operator=(const Win16Heap&) = delete;

    // Each returns what the platform call of the same name returns. Allocation
    // and growth ask `faults` first (null: no injection); a hit fails the call.
    HANDLE alloc(UINT flags, DWORD bytes, Owner owner, FaultInjector* faults);
    void* lock(HANDLE handle);
    BOOL unlock(HANDLE handle);
    HANDLE realloc(HANDLE handle, DWORD bytes, UINT flags, FaultInjector* faults);
    DWORD size(HANDLE handle) const;
    UINT flags(HANDLE handle) const;
    HANDLE free(HANDLE handle);
    HANDLE discard(HANDLE handle);
    HANDLE handle(const void* address) const;
    DWORD available() const;

    // Discards every unlocked discardable block, as memory pressure would;
    // returns how many.
    std::size_t discard_discardable();
    // Frees every block of `owner`, locked or not; returns how many.
    std::size_t release_owner(Owner owner);
    std::size_t live_blocks() const;

  private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
        std::size_t capacity = 0;
        std::uint32_t locks = 0; // counted for moveable blocks only
        bool moveable = false;
        bool discardable = false;
        bool discarded = false;
        bool shared = false;
        Owner owner = 0;
    };

    Block* find(HANDLE handle);
    const Block* find(HANDLE handle) const;
    Status<MemoryError> resize(Block& block, std::size_t bytes, UINT flags, FaultInjector* faults);
    bool discard_block(Block& block);
    void erase(std::unordered_map<HANDLE, Block>::iterator it);

    const HeapLayout layout_;
    mutable std::mutex mutex_;
    HandlePool pool_;
    std::unordered_map<HANDLE, Block> blocks_;
    std::size_t used_ = 0;
};

} // namespace winsys::memory
