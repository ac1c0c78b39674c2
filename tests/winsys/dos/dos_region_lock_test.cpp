// Region locks between handles and processes, and deleting or renaming a
// file through the handle that holds it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/winsys/dos/process_layer.h"

namespace ordano::testing {
namespace {

using winsys::dos::Access;
using winsys::dos::DosError;
using winsys::dos::ShareMode;

// Opens for reading while denying writers, a mode that several handles can hold on one file
// together. On failure it records the error and returns 0, since ASSERT_TRUE cannot be used in a
// function that returns a value.
std::uint16_t open_shared(DosMachine& m, winsys::dos::TaskDosState& task, const char* path) {
    auto opened = m.dos.open(task, path, open_mode(Access::read, ShareMode::deny_write));
    EXPECT_TRUE(opened.ok()) << path;
    return opened.ok() ? *opened : 0;
}

TEST(DosRegionLock, ALockKeepsOtherHandlesOutOfItsBytesOnly) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "0123456789");
    const std::uint16_t first = open_shared(m, m.task, "C:\\HEAD.HDR");
    const std::uint16_t second = open_shared(m, m.other, "C:\\HEAD.HDR");
    // Past the end of the file, as a claim takes it.
    ASSERT_TRUE(m.dos.lock_region(m.task, first, 1000, 4).ok());

    struct Case {
        std::uint32_t offset, length;
        DosError expected;
    };
    // The lock covers bytes 1000 to 1003. The range 1003+10 shares its first byte with it and
    // 990+11 ends on byte 1000, so both clash. The range 1004+1 starts just behind it and 0+1000
    // ends at 999, so both are granted.
    const Case cases[] = {
        {1000, 4, DosError::lock_violation},
        {1003, 10, DosError::lock_violation},
        {990, 11, DosError::lock_violation},
        {1004, 1, DosError::none},
        {0, 1000, DosError::none},
    };
    for (const Case& c : cases) {
        auto locked = m.dos.lock_region(m.other, second, c.offset, c.length);
        EXPECT_EQ(locked.ok() ? DosError::none : locked.error(), c.expected) << c.offset << "+" << c.length;
        // A granted range is released at once, so that it cannot influence a later case or the
        // checks after the loop.
        if (locked) {
            ASSERT_TRUE(m.dos.unlock_region(m.other, second, c.offset, c.length).ok());
        }
    }
    // The last two cases succeeded, so this also shows that successful calls leave the task's
    // earlier extended error in place.
    EXPECT_EQ(m.dos.extended_error(m.other), DosError::lock_violation);
    // Only claims: the data stays readable through the other handle.
    std::uint8_t bytes[10];
    EXPECT_EQ(*m.dos.read(m.other, second, bytes), 10u);

    ASSERT_TRUE(m.dos.unlock_region(m.task, first, 1000, 4).ok());
    ASSERT_TRUE(m.dos.lock_region(m.other, second, 1000, 4).ok());
    // Closing the handle drops its locks.
    ASSERT_TRUE(m.dos.close(m.other, second).ok());
    EXPECT_TRUE(m.dos.lock_region(m.task, first, 1000, 4).ok());
}

TEST(DosRegionLock, BadRequestsAreRefused) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "x");
    const std::uint16_t handle = open_shared(m, m.task, "C:\\HEAD.HDR");
    // The handle is valid here, so the zero length alone is refused. The calls below use 77, a
    // handle this task has not opened.
    EXPECT_EQ(m.dos.lock_region(m.task, handle, 0, 0).error(), DosError::invalid_function);
    EXPECT_EQ(m.dos.lock_region(m.task, 77, 0, 1).error(), DosError::invalid_handle);
    EXPECT_EQ(m.dos.unlock_region(m.task, 77, 0, 1).error(), DosError::invalid_handle);
}

// The child locks through its own file system layer over the same host directory, so the clash has
// to be seen between processes and not through shared objects. SIGKILL gives the child no chance
// to unlock or close, so the release cannot depend on its own cleanup.
TEST(DosRegionLock, AProcessThatDiesLeavesNoLockBehind) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "x");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProcessLayer layer(m.scratch.path() / "c");
        auto opened = layer.dos.open(layer.task, "C:\\HEAD.HDR", open_mode(Access::read, ShareMode::deny_write));
        // A failed gtest check in the child would stay in the child's copy of the test state, so
        // the result goes to the parent as one letter through the pipe.
        const char held = opened && layer.dos.lock_region(layer.task, *opened, 5000, 1) ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has tried its lock, so the parent's own request cannot run ahead of
    // it.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    const std::uint16_t handle = open_shared(m, m.task, "C:\\HEAD.HDR");
    EXPECT_EQ(m.dos.lock_region(m.task, handle, 5000, 1).error(), DosError::lock_violation);
    ::kill(child, SIGKILL);
    // kill only sends the signal. Waiting makes sure the child has ended and its descriptors are
    // closed before the range is requested again.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(m.dos.lock_region(m.task, handle, 5000, 1).ok());
    ::close(ready[0]);
    ::close(ready[1]);
}

// Naming a handle in the call excuses that one open and no other, so the removal goes through only
// after the second task has closed its reader.
TEST(DosHeldFile, DeletesTheFileItsHandleKeepsFromOthers) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    const std::uint16_t held = open_shared(m, m.task, "C:\\HEAD.HDR");
    // Without the handle named, the caller's own open stands in the way.
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HEAD.HDR").error(), DosError::sharing_violation);
    // Another opener still does.
    const std::uint16_t reader = open_shared(m, m.other, "C:\\HEAD.HDR");
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HEAD.HDR", held).error(), DosError::sharing_violation);
    ASSERT_TRUE(m.dos.close(m.other, reader).ok());
    ASSERT_TRUE(m.dos.remove_file(m.task, "C:\\HEAD.HDR", held).ok());
    EXPECT_FALSE(std::filesystem::exists(m.host("c/HEAD.HDR")));
    // The handle outlives the file's name and still has to be closed in the normal way.
    EXPECT_TRUE(m.dos.close(m.task, held).ok());
}

// Renaming follows the same rule as deleting: the caller's open blocks it until the handle is
// named, and another task's open blocks it even then.
TEST(DosHeldFile, RenamesTheFileItsHandleHoldsAndTheHandleGoesWithIt) {
    DosMachine m;
    m.put("C:\\~KFL1.TMP", "new header");
    const std::uint16_t held = open_shared(m, m.task, "C:\\~KFL1.TMP");
    EXPECT_EQ(m.dos.rename(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR").error(), DosError::sharing_violation);
    const std::uint16_t reader = open_shared(m, m.other, "C:\\~KFL1.TMP");
    EXPECT_EQ(m.dos.rename(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR", held).error(), DosError::sharing_violation);
    ASSERT_TRUE(m.dos.close(m.other, reader).ok());
    ASSERT_TRUE(m.dos.rename(m.task, "C:\\~KFL1.TMP", "C:\\HEAD.HDR", held).ok());
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new header");
    // Still the holder of the file under its new name.
    ASSERT_TRUE(m.dos.remove_file(m.task, "C:\\HEAD.HDR", held).ok());
    EXPECT_TRUE(m.dos.close(m.task, held).ok());
}

// The handle is matched by the file it has open, not by the name it was opened with. After the
// swap, stale refers to the file now called OLD.HDR, so naming it for HEAD.HDR fails and the new
// file survives.
TEST(DosHeldFile, AFileReplacedUnderTheNameIsNotTheHeldOne) {
    DosMachine m;
    m.put("C:\\HEAD.HDR", "old");
    const std::uint16_t held = open_shared(m, m.task, "C:\\HEAD.HDR");
    ASSERT_TRUE(m.dos.close(m.task, held).ok());
    const std::uint16_t stale = open_shared(m, m.task, "C:\\HEAD.HDR");
    // Another process saves a new file under the name.
    std::filesystem::rename(m.host("c/HEAD.HDR"), m.host("c/OLD.HDR"));
    // Both steps work directly on the host directory and bypass the DOS layer, so its share checks
    // do not stop the swap while stale is open.
    write_host_file(m.host("c/HEAD.HDR"), "new");
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HEAD.HDR", stale).error(), DosError::file_not_found);
    EXPECT_EQ(read_host_file(m.host("c/HEAD.HDR")), "new");
    // A number that is no open handle gets its own error, distinct from a valid handle on a
    // different file.
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HEAD.HDR", 77).error(), DosError::invalid_handle);
}

} // namespace
} // namespace ordano::testing
