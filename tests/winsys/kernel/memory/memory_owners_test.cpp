// Who memory belongs to: tasks and modules for global blocks, module
// instances for local heaps.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/memory/local_heap.h"
#include "winsys/kernel/memory/memory_api.h"

namespace {

using winsys::kernel::ScopedModuleEntry;
using winsys::kernel::ScopedTaskContext;
using winsys::kernel::TaskContext;
using winsys::memory::GlobalHeap;
using winsys::memory::LocalHeap;

constexpr HTASK kDesktop = 0x11;
constexpr HTASK kInstaller = 0x22;
constexpr HINSTANCE kDesktopInstance = 0x40;
constexpr HINSTANCE kHookLibrary = 0x50;

// Stores pointers to the heaps, so both must outlive the context returned. The context takes
// effect when a ScopedTaskContext is made from it.
TaskContext task_context(GlobalHeap& global, LocalHeap& local, HTASK task, HINSTANCE instance) {
    TaskContext context;
    context.global_heap = &global;
    context.local_heap = &local;
    context.task = task;
    context.module_instance = instance;
    return context;
}

TEST(GlobalOwners, AnEndingTaskFreesItsBlocksButNotAModulesSharedOnes) {
    GlobalHeap global;
    LocalHeap desktop_heap(kDesktopInstance), hook_heap(kHookLibrary);
    TaskContext desktop = task_context(global, desktop_heap, kDesktop, kDesktopInstance);
    ScopedTaskContext scope(desktop);

    HGLOBAL private_block = GlobalAlloc(GMEM_MOVEABLE, 141);
    HGLOBAL shared_by_desktop = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, 141);
    HGLOBAL playback = 0;
    {
        // The hook library's code allocates its shared playback buffer.
        ScopedModuleEntry entry(&hook_heap, kHookLibrary);
        // Allocated by the desktop task but with the library's instance current, so the shared
        // block belongs to the library.
        playback = GlobalAlloc(GHND | GMEM_DDESHARE, 2000 * 10);
    }
    ASSERT_NE(private_block, 0);
    ASSERT_NE(shared_by_desktop, 0);
    ASSERT_NE(playback, 0);
    EXPECT_NE(GlobalFlags(playback) & GMEM_SHARE, 0);

    // One block of three goes: private_block belongs to the task, while the shared ones belong to
    // the modules whose code allocated them.
    EXPECT_EQ(global.release_task(kDesktop), 1u);
    EXPECT_EQ(GlobalFlags(private_block), GMEM_INVALID_HANDLE);
    EXPECT_NE(GlobalLock(playback), nullptr);
    GlobalUnlock(playback);

    EXPECT_EQ(global.release_module(kHookLibrary), 1u);
    EXPECT_EQ(GlobalLock(playback), nullptr);
    EXPECT_NE(GlobalLock(shared_by_desktop), nullptr); // the desktop module is still loaded
    // The block is still locked from the line above, and the release frees it all the same. The
    // three releases account for the three blocks, so none is left.
    EXPECT_EQ(global.release_module(kDesktopInstance), 1u);
    EXPECT_EQ(global.live_blocks(), 0u);
}

TEST(GlobalOwners, ATaskEndingWithBlocksLockedStillFreesThem) {
    GlobalHeap global;
    LocalHeap heap;
    TaskContext task = task_context(global, heap, kInstaller, 0);
    ScopedTaskContext scope(task);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 32);
    // No unlock follows, so the task ends with a lock count of 1 on the block.
    ASSERT_NE(GlobalLock(h), nullptr);
    EXPECT_EQ(global.release_task(kInstaller), 1u);
    // Size 0 here means the handle no longer names a block.
    EXPECT_EQ(GlobalSize(h), 0u);
}

TEST(GlobalOwners, AnotherTaskLocksTheSameMemory) {
    GlobalHeap global;
    LocalHeap installer_heap, desktop_heap;
    TaskContext installer = task_context(global, installer_heap, kInstaller, 0x60);
    TaskContext desktop = task_context(global, desktop_heap, kDesktop, kDesktopInstance);

    HGLOBAL record;
    void* written;
    {
        // This scope ends with the braces, so the installer is no longer current when the desktop
        // takes over. The block outlasts the change because both contexts use the same global
        // heap.
        ScopedTaskContext scope(installer);
        record = GlobalAlloc(GHND | GMEM_SHARE, 93);
        written = GlobalLock(record);
        // Five bytes are the four letters and the terminating zero that EXPECT_STREQ relies on.
        std::memcpy(written, "item", 5);
        GlobalUnlock(record);
    }
    ScopedTaskContext scope(desktop);
    void* read = GlobalLock(record);
    EXPECT_EQ(read, written);
    EXPECT_STREQ(static_cast<const char*>(read), "item");
    GlobalUnlock(record);
    // A task may free a shared block that another one allocated.
    EXPECT_EQ(GlobalFree(record), 0);
}

TEST(LocalHeaps, TheCurrentModulesHeapServesTheCalls) {
    GlobalHeap global;
    LocalHeap program(kDesktopInstance), library(kHookLibrary);
    TaskContext context = task_context(global, program, kDesktop, kDesktopInstance);
    ScopedTaskContext scope(context);

    HLOCAL own = LocalAlloc(LHND, 93);
    HLOCAL in_library;
    {
        // While the entry lives, local calls go to the library's heap; afterwards they go to the
        // program's again. A handle therefore works with its own heap current and is refused under
        // the other.
        ScopedModuleEntry entry(&library, kHookLibrary);
        in_library = LocalAlloc(LHND, 93);
        ASSERT_NE(in_library, 0);
        EXPECT_NE(LocalLock(in_library), nullptr);
        LocalUnlock(in_library);
        EXPECT_EQ(LocalLock(own), nullptr); // the caller's handle means nothing here
    }
    EXPECT_EQ(program.live_blocks(), 1u);
    EXPECT_EQ(library.live_blocks(), 1u);
    EXPECT_EQ(LocalFlags(in_library), LMEM_INVALID_HANDLE);
    EXPECT_EQ(LocalFree(in_library), in_library);
    EXPECT_NE(LocalLock(own), nullptr);
}

TEST(LocalHeaps, LocalAndGlobalHandlesNeverCoincide) {
    GlobalHeap global;
    LocalHeap local;
    TaskContext context = task_context(global, local, kDesktop, 0);
    ScopedTaskContext scope(context);
    // A set keeps one entry per distinct value, so a size of 3000 after 3000 insertions rules out
    // repeated handles.
    std::set<HANDLE> local_handles, global_handles;
    for (int i = 0; i < 3000; ++i) {
        local_handles.insert(LocalAlloc(LMEM_MOVEABLE, 1));
        global_handles.insert(GlobalAlloc(GMEM_MOVEABLE, 1));
    }
    EXPECT_EQ(local_handles.size(), 3000u);
    EXPECT_EQ(global_handles.size(), 3000u);
    for (HANDLE h : local_handles) {
        ASSERT_FALSE(global_handles.contains(h)) << h;
        ASSERT_GT(h, 2);
    }
}

TEST(LocalHeaps, CallsWithoutAHeapFail) {
    TaskContext bare;
    // This context has no heap set. Allocation then gives 0, lock gives null and free gives back
    // the handle, the same values as for an ordinary failure, while LocalInit still reports
    // success.
    ScopedTaskContext scope(bare);
    EXPECT_EQ(LocalAlloc(LHND, 8), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 8), 0);
    EXPECT_EQ(LocalLock(0x100), nullptr);
    EXPECT_EQ(GlobalFree(0x106), 0x106);
    EXPECT_EQ(LocalCompact(0), 0);
    EXPECT_TRUE(LocalInit(0, 0, 0));
}

TEST(LocalHeaps, CompactReportsTheRoomLeft) {
    GlobalHeap global;
    LocalHeap local;
    TaskContext context = task_context(global, local, kDesktop, 0);
    ScopedTaskContext scope(context);
    UINT before = LocalCompact(0);
    DWORD global_before = GlobalCompact(0);
    HLOCAL h = LocalAlloc(LMEM_FIXED, 1000);
    GlobalAlloc(GMEM_FIXED, 5000);
    // The room falls by exactly the 1000 bytes asked for, so a block's bookkeeping is not charged
    // to the heap. The global figure works the same way with 5000.
    EXPECT_EQ(LocalCompact(0), before - 1000);
    EXPECT_EQ(GlobalCompact(0), global_before - 5000);
    LocalFree(h);
    EXPECT_EQ(LocalCompact(0), before);
}

} // namespace
