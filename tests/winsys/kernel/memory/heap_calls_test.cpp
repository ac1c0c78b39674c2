// The behaviour the local and the global calls share, run against both.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "winsys/base/context/task_context.h"
#include "winsys/base/faults/fault_injector.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/memory/local_heap.h"
#include "winsys/kernel/memory/memory_api.h"

namespace {

using winsys::FaultInjector;
using winsys::FaultOp;
using winsys::mask_of;
using winsys::kernel::ScopedTaskContext;
using winsys::kernel::TaskContext;
using winsys::memory::GlobalHeap;
using winsys::memory::LocalHeap;

// Gives the local calls the same static names as GlobalCalls has for the global ones, so a typed
// test can be written once against C. A behaviour checked there has to hold for both families.
struct LocalCalls {
    static constexpr UINT fixed = LMEM_FIXED, moveable = LMEM_MOVEABLE, zeroinit = LMEM_ZEROINIT,
                          discardable = LMEM_DISCARDABLE, discarded = LMEM_DISCARDED, modify = LMEM_MODIFY,
                          lockcount = LMEM_LOCKCOUNT, invalid = LMEM_INVALID_HANDLE;
    static HANDLE alloc(UINT flags, UINT bytes) { return LocalAlloc(flags, bytes); }
    static void* lock(HANDLE h) { return LocalLock(h); }
    static BOOL unlock(HANDLE h) { return LocalUnlock(h); }
    static HANDLE realloc(HANDLE h, UINT bytes, UINT flags) { return LocalReAlloc(h, bytes, flags); }
    static DWORD size(HANDLE h) { return LocalSize(h); }
    static UINT flags(HANDLE h) { return LocalFlags(h); }
    static HANDLE free(HANDLE h) { return LocalFree(h); }
    static HANDLE discard(HANDLE h) { return LocalDiscard(h); }
    static HANDLE handle(const void* p) { return LocalHandle(p); }
    static std::size_t discard_discardable(TaskContext& c) { return c.local_heap->discard_discardable(); }
};

struct GlobalCalls {
    static constexpr UINT fixed = GMEM_FIXED, moveable = GMEM_MOVEABLE, zeroinit = GMEM_ZEROINIT,
                          discardable = GMEM_DISCARDABLE, discarded = GMEM_DISCARDED, modify = GMEM_MODIFY,
                          lockcount = GMEM_LOCKCOUNT, invalid = GMEM_INVALID_HANDLE;
    static HANDLE alloc(UINT flags, UINT bytes) { return GlobalAlloc(flags, bytes); }
    static void* lock(HANDLE h) { return GlobalLock(h); }
    static BOOL unlock(HANDLE h) { return GlobalUnlock(h); }
    static HANDLE realloc(HANDLE h, UINT bytes, UINT flags) { return GlobalReAlloc(h, bytes, flags); }
    static DWORD size(HANDLE h) { return GlobalSize(h); }
    static UINT flags(HANDLE h) { return GlobalFlags(h); }
    static HANDLE free(HANDLE h) { return GlobalFree(h); }
    static HANDLE discard(HANDLE h) { return GlobalDiscard(h); }
    static HANDLE handle(const void* p) { return GlobalHandle(p); }
    static std::size_t discard_discardable(TaskContext& c) { return c.global_heap->discard_discardable(); }
};

template <typename Calls>
class HeapCalls : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so scope_ is already bound to context_ when
    // the pointers are filled in. They are in place before a test body makes its first call.
    HeapCalls() {
        context_.local_heap = &local_;
        context_.global_heap = &global_;
        context_.faults = &faults_;
        context_.task = 7;
        context_.module_instance = 0x30;
    }

    static std::byte* bytes(void* p) { return static_cast<std::byte*>(p); }
    // The range is half-open: all_equal(p, 10, 40, v) looks at bytes 10 to 39.
    static bool all_equal(void* p, std::size_t from, std::size_t to, std::byte value) {
        for (std::size_t i = from; i < to; ++i)
            if (bytes(p)[i] != value) return false;
        return true;
    }
    // Fills a block with 1, 2, 3, ... and checks it.
    static void fill_counting(void* p, std::size_t n) {
        // The cast keeps the low 8 bits, so the byte at index 255 would be 0. counts() uses the
        // same rule, so the two agree at any length.
        for (std::size_t i = 0; i < n; ++i) bytes(p)[i] = static_cast<std::byte>(i + 1);
    }
    static bool counts(void* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            if (bytes(p)[i] != static_cast<std::byte>(i + 1)) return false;
        return true;
    }

    // The heaps and the fault injector are declared before context_ and scope_. Destruction runs
    // the other way, so the scope is left while what its context points at still exists.
    LocalHeap local_{0x30};
    GlobalHeap global_;
    FaultInjector faults_;
    TaskContext context_;
    ScopedTaskContext scope_{context_};
};

using Heaps = ::testing::Types<LocalCalls, GlobalCalls>;
TYPED_TEST_SUITE(HeapCalls, Heaps);

TYPED_TEST(HeapCalls, HandlesAreNeverSmallDistinctAndNotReusedAtOnce) {
    using C = TypeParam;
    std::set<HANDLE> handles;
    // Even rounds allocate fixed blocks and odd ones moveable blocks, so both kinds must share one
    // set of distinct handles.
    for (int i = 0; i < 600; ++i) {
        HANDLE h = C::alloc(i % 2 ? C::moveable : C::fixed, 8);
        ASSERT_GE(h, 0x100);
        ASSERT_TRUE(handles.insert(h).second) << "handle repeated: " << h;
    }
    // The set is ordered, so this is the lowest handle, the one a search from the bottom would
    // give out first.
    HANDLE freed = *handles.begin();
    ASSERT_EQ(C::free(freed), 0);
    for (int i = 0; i < 50; ++i) EXPECT_NE(C::alloc(C::moveable, 8), freed);
}

TYPED_TEST(HeapCalls, LockCountsShowInTheFlags) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::moveable, 16);
    void* p = C::lock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(C::lock(h), p);
    EXPECT_EQ(C::lock(h), p);
    EXPECT_EQ(C::flags(h) & C::lockcount, 3);
    // Unlock returns true while locks remain: 3 to 2 and 2 to 1 give true, 1 to 0 gives false, and
    // a further call at 0 gives false again.
    EXPECT_TRUE(C::unlock(h));
    EXPECT_TRUE(C::unlock(h));
    EXPECT_FALSE(C::unlock(h)); // back at 0
    EXPECT_FALSE(C::unlock(h));
    EXPECT_EQ(C::flags(h), 0);

    // Past 255 the flags saturate, but every lock still needs its unlock.
    for (int i = 0; i < 300; ++i) C::lock(h);
    EXPECT_EQ(C::flags(h) & C::lockcount, 255);
    // The 299 true results bring 300 down to 1. Had the real count stopped at 255 like the flags,
    // the 255th unlock would already return false.
    for (int i = 0; i < 299; ++i) ASSERT_TRUE(C::unlock(h));
    EXPECT_FALSE(C::unlock(h));

    HANDLE fixed = C::alloc(C::fixed, 16);
    void* q = C::lock(fixed);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(C::flags(fixed) & C::lockcount, 0); // fixed blocks keep no count
    EXPECT_FALSE(C::unlock(fixed));
    EXPECT_EQ(C::lock(fixed), q);
}

TYPED_TEST(HeapCalls, GrowthKeepsTheDataAndZeroesWhatIsNew) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::moveable | C::zeroinit, 10);
    void* p = C::lock(h);
    EXPECT_TRUE(this->all_equal(p, 0, 10, std::byte{0}));
    this->fill_counting(p, 10);
    // A locked block may refuse to grow, so the lock is dropped before the realloc calls below and
    // the address fetched anew after them.
    C::unlock(h);

    for (UINT size : {40u, 400u, 4000u}) {
        ASSERT_EQ(C::realloc(h, size, C::moveable | C::zeroinit), h);
        EXPECT_EQ(C::size(h), size);
        p = C::lock(h);
        EXPECT_TRUE(this->counts(p, 10)) << size;
        EXPECT_TRUE(this->all_equal(p, 10, size, std::byte{0})) << size;
        C::unlock(h);
    }
    // Shrinking and growing back within the old storage zeroes the regained
    // part too, instead of showing the old bytes.
    p = C::lock(h);
    std::memset(p, 0x55, 4000);
    C::unlock(h);
    // Five bytes survive the shrink. Growing to 100 must keep those at 0x55 and clear bytes 5 to
    // 99, although the storage once held 0x55 all the way to 4000.
    ASSERT_EQ(C::realloc(h, 5, C::moveable), h);
    ASSERT_EQ(C::realloc(h, 100, C::moveable | C::zeroinit), h);
    p = C::lock(h);
    EXPECT_TRUE(this->all_equal(p, 0, 5, std::byte{0x55}));
    EXPECT_TRUE(this->all_equal(p, 5, 100, std::byte{0}));
    C::unlock(h);
}

TYPED_TEST(HeapCalls, ALockedBlockStaysPutAndRefusesToGrowOutOfPlace) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::moveable, 32);
    void* p = C::lock(h);
    this->fill_counting(p, 32);
    // The refusal returns 0 and leaves the block at its 32 bytes.
    EXPECT_EQ(C::realloc(h, 64, C::moveable), 0);
    EXPECT_EQ(C::size(h), 32u);
    EXPECT_EQ(C::realloc(h, 16, 0), h); // shrinking stays in place
    // Growing back to 32 works under the lock, since the block's storage still has room for it.
    EXPECT_EQ(C::realloc(h, 32, 0), h);
    // This is a second lock, so two unlocks are needed before the block may move. Only 16 bytes
    // are checked, as regrowing without zeroinit promises nothing about the rest.
    EXPECT_EQ(C::lock(h), p);
    EXPECT_TRUE(this->counts(p, 16));
    EXPECT_EQ(C::free(h), h); // locked: not freed
    C::unlock(h);
    C::unlock(h);
    EXPECT_EQ(C::realloc(h, 64, 0), h);
    EXPECT_TRUE(this->counts(C::lock(h), 16));
}

TYPED_TEST(HeapCalls, AFixedBlockMovesOnlyWhenTheCallAllowsIt) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::fixed, 8);
    this->fill_counting(C::lock(h), 8);
    // Without the moveable flag the fixed block must stay where it is, and the growth to 100 bytes
    // fails. With the flag the same handle comes back and the 8 old bytes are carried along.
    EXPECT_EQ(C::realloc(h, 100, 0), 0);
    EXPECT_EQ(C::size(h), 8u);
    ASSERT_EQ(C::realloc(h, 100, C::moveable), h);
    EXPECT_EQ(C::size(h), 100u);
    EXPECT_TRUE(this->counts(C::lock(h), 8));
}

TYPED_TEST(HeapCalls, ADiscardedBlockKeepsItsHandleUntilReallocated) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::moveable | C::discardable, 64);
    // The lock taken for filling is still held, which makes the discard on the next line fail.
    this->fill_counting(C::lock(h), 64);
    EXPECT_EQ(C::discard(h), 0); // locked
    C::unlock(h);
    ASSERT_EQ(C::discard(h), h);
    EXPECT_EQ(C::size(h), 0u);
    EXPECT_EQ(C::lock(h), nullptr);
    // This compares the whole value, not a mask, so the lock count has to be 0 as well.
    EXPECT_EQ(C::flags(h), C::discardable | C::discarded);

    ASSERT_EQ(C::realloc(h, 64, C::moveable | C::zeroinit), h);
    EXPECT_EQ(C::size(h), 64u);
    EXPECT_EQ(C::flags(h) & C::discarded, 0);
    void* p = C::lock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(this->all_equal(p, 0, 64, std::byte{0}));
    C::unlock(h);

    EXPECT_EQ(C::realloc(h, 0, C::moveable), h); // the other way to discard
    EXPECT_NE(C::flags(h) & C::discarded, 0);
    EXPECT_EQ(C::discard(C::alloc(C::fixed, 8)), 0);

    // A moveable block of no bytes starts discarded.
    HANDLE empty = C::alloc(C::moveable, 0);
    ASSERT_NE(empty, 0);
    EXPECT_NE(C::flags(empty) & C::discarded, 0);
}

TYPED_TEST(HeapCalls, MemoryPressureDiscardsOnlyUnlockedDiscardableBlocks) {
    using C = TypeParam;
    HANDLE discardable = C::alloc(C::moveable | C::discardable, 8);
    HANDLE locked = C::alloc(C::moveable | C::discardable, 8);
    HANDLE plain = C::alloc(C::moveable, 8);
    C::lock(locked);
    // One block of the three qualifies: locked has a count of 1 and plain lacks the discardable
    // flag.
    EXPECT_EQ(C::discard_discardable(this->context_), 1u);
    EXPECT_NE(C::flags(discardable) & C::discarded, 0);
    EXPECT_EQ(C::flags(locked) & C::discarded, 0);
    EXPECT_EQ(C::flags(plain) & C::discarded, 0);

    // The modify flag changes the flags only, in both directions.
    ASSERT_EQ(C::realloc(plain, 999, C::modify | C::discardable), plain);
    EXPECT_EQ(C::size(plain), 8u);
    EXPECT_EQ(C::flags(plain), C::discardable);
    ASSERT_EQ(C::realloc(plain, 0, C::modify), plain);
    EXPECT_EQ(C::flags(plain), 0);
    EXPECT_EQ(C::size(plain), 8u);
}

TYPED_TEST(HeapCalls, AFreedHandleNamesNothing) {
    using C = TypeParam;
    HANDLE h = C::alloc(C::moveable, 8);
    ASSERT_EQ(C::free(h), 0);
    EXPECT_EQ(C::lock(h), nullptr);
    EXPECT_EQ(C::size(h), 0u);
    EXPECT_EQ(C::flags(h), C::invalid);
    EXPECT_EQ(C::realloc(h, 16, C::moveable), 0);
    // Free returns 0 on success and the handle itself on failure, so getting h back means nothing
    // was freed.
    EXPECT_EQ(C::free(h), h);
    EXPECT_EQ(C::discard(h), 0);
    EXPECT_EQ(C::lock(0), nullptr);
}

TYPED_TEST(HeapCalls, TheHandleOfAnAddressInsideABlock) {
    using C = TypeParam;
    // This block comes first so that the lookup has more than one block to choose from.
    C::alloc(C::fixed, 4);
    HANDLE h = C::alloc(C::moveable, 20);
    auto* p = static_cast<char*>(C::lock(h));
    EXPECT_EQ(C::handle(p), h);
    EXPECT_EQ(C::handle(p + 19), h);
    int unrelated = 0;
    EXPECT_EQ(C::handle(&unrelated), 0);
}

TYPED_TEST(HeapCalls, FaultInjectionFailsTheNthAllocationOrGrowth) {
    using C = TypeParam;
    // The third allocation from here fails: a and b succeed, the next returns 0, and the one after
    // succeeds because the fault fires once.
    this->faults_.arm({.ops = mask_of(FaultOp::allocation), .nth = 3});
    HANDLE a = C::alloc(C::moveable, 8);
    HANDLE b = C::alloc(C::moveable, 8);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_EQ(C::alloc(C::moveable, 8), 0);
    EXPECT_NE(C::alloc(C::moveable, 8), 0);

    this->fill_counting(C::lock(a), 8);
    C::unlock(a);
    this->faults_.arm({.ops = mask_of(FaultOp::allocation), .nth = 1});
    EXPECT_EQ(C::realloc(a, 4, C::moveable), a); // shrinking allocates nothing
    // The count is still 0 after the shrink, so the growth to 64 is the first counted operation
    // and the one that fails. The block keeps its 4 bytes.
    EXPECT_EQ(this->faults_.counted(), 0);
    EXPECT_EQ(C::realloc(a, 64, C::moveable), 0);
    EXPECT_EQ(C::size(a), 4u);
    EXPECT_TRUE(this->counts(C::lock(a), 4));
    C::unlock(a);

    C::discard(b);
    this->faults_.arm({.ops = mask_of(FaultOp::allocation), .nth = 1});
    EXPECT_EQ(C::realloc(b, 8, C::moveable), 0); // memory for a discarded block is an allocation
    EXPECT_NE(C::flags(b) & C::discarded, 0);
}

TEST(HeapLimits, AllocationsBeyondTheHeapsRoomFail) {
    // With room for 1000 bytes, 600 leaves 400, so a second 600 fails. Discarding gives back the
    // full 1000 although the handle a lives on.
    LocalHeap local(0, 1000);
    HLOCAL a = local.alloc(LMEM_MOVEABLE, 600, nullptr);
    ASSERT_NE(a, 0);
    EXPECT_EQ(local.alloc(LMEM_MOVEABLE, 600, nullptr), 0);
    EXPECT_EQ(local.available(), 400u);
    EXPECT_EQ(local.realloc(a, 1001, LMEM_MOVEABLE, nullptr), 0);
    EXPECT_EQ(local.discard(a), a);
    EXPECT_EQ(local.available(), 1000u);

    // Room for two blocks of the largest size tells the two limits apart: kMaxBlock + 1 fails
    // although the heap is empty, while 1 byte fails later because the two big blocks fill it.
    GlobalHeap global(GlobalHeap::kMaxBlock * 2);
    EXPECT_EQ(global.alloc(GMEM_MOVEABLE, GlobalHeap::kMaxBlock + 1, 1, 0, nullptr), 0);
    HGLOBAL big = global.alloc(GMEM_MOVEABLE, GlobalHeap::kMaxBlock, 1, 0, nullptr);
    ASSERT_NE(big, 0);
    EXPECT_NE(global.alloc(GMEM_MOVEABLE, GlobalHeap::kMaxBlock, 1, 0, nullptr), 0);
    EXPECT_EQ(global.alloc(GMEM_MOVEABLE, 1, 1, 0, nullptr), 0);
    EXPECT_EQ(global.free(big), 0);
    EXPECT_NE(global.alloc(GMEM_MOVEABLE, 1, 1, 0, nullptr), 0);
}

} // namespace
