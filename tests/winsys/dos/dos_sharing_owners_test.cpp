// Who holds a file: a host process that dies holds nothing from that moment,
// and the owner of a compatibility-mode open opens the file again without a
// lock of its own while every other owner, here or in another process, is
// still refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tests/winsys/dos/process_layer.h"

namespace ordano::testing {
namespace {

using winsys::dos::Access;
using winsys::dos::DosError;
using winsys::dos::ShareMode;

// Locks the host records on the file (every process's, from /proc/locks,
// whose sixth field names the file as MAJOR:MINOR:INODE, the device in hex).
// The list is taken in one read: read in pieces while other processes lock
// and unlock, it can repeat or skip lines.
int host_locks_on(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return -1;
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long>(info.st_ino));
    std::string list(std::size_t{8} << 20, '\0');
    const int fd = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t got = ::read(fd, list.data(), list.size());
    ::close(fd);
    if (got < 0 || static_cast<std::size_t>(got) == list.size()) return -1;
    list.resize(static_cast<std::size_t>(got));
    std::istringstream lines(list);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i < 6 && fields >> field; ++i) {
            if (field == "->") --i; // a waiting request's line carries one more field in front
        }
        if (field == wanted) ++count;
    }
    return count;
}

// A host process with a DOS layer of its own over the same drive C, which
// opens `path` and then waits to be killed.
class HostProcess {
  public:
    HostProcess(const std::filesystem::path& drive_c, const char* path, std::uint8_t mode) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ProcessLayer layer(drive_c);
            const char opened = layer.dos.open(layer.task, path, mode) ? 'y' : 'n';
            (void)!::write(ready[1], &opened, 1);
            ::pause();
            ::_exit(0);
        }
        char opened = 0;
        if (pid_ > 0 && ::read(ready[0], &opened, 1) == 1) opened_ = opened == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~HostProcess() { kill(); }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool opened() const { return opened_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool opened_ = false;
};

TEST(DosSharingOwners, AFileHeldByADeadHostProcessIsFreeAtOnce) {
    for (ShareMode held_as : {ShareMode::deny_all, ShareMode::compatibility}) {
        DosMachine m;
        m.put("C:\\HELD.DAT", "contents");
        HostProcess holder(m.scratch.path() / "c", "C:\\HELD.DAT", open_mode(Access::read_write, held_as));
        ASSERT_TRUE(holder.opened()) << int(held_as);
        EXPECT_EQ(m.dos.open(m.task, "C:\\HELD.DAT", open_mode(Access::read, ShareMode::deny_none)).error(),
                  DosError::sharing_violation)
            << int(held_as);
        EXPECT_EQ(m.dos.remove_file(m.task, "C:\\HELD.DAT").error(), DosError::sharing_violation) << int(held_as);
        holder.kill();
        // The first try after the death, with no wait and no retry.
        auto opened = m.dos.open(m.task, "C:\\HELD.DAT", open_mode(Access::read_write, ShareMode::deny_all));
        ASSERT_TRUE(opened) << int(held_as) << " error " << code(opened.error());
        ASSERT_TRUE(m.dos.close(m.task, *opened));
        EXPECT_TRUE(m.dos.remove_file(m.task, "C:\\HELD.DAT")) << int(held_as);
    }
}

TEST(DosSharingOwners, ACompatibilityOwnerReopensItsFileWithoutANewLockAndStillRefusesOthers) {
    DosMachine m;
    m.put("C:\\OWNED.DAT", "contents");
    const auto host = m.host("c/OWNED.DAT");
    const std::uint8_t compatibility = open_mode(Access::read_write, ShareMode::compatibility);
    auto first = m.dos.open(m.task, "C:\\OWNED.DAT", compatibility);
    ASSERT_TRUE(first);
    const int locks = host_locks_on(host);
    ASSERT_GE(locks, 1);
    auto again = m.dos.open(m.task, "C:\\OWNED.DAT", open_mode(Access::read, ShareMode::compatibility));
    ASSERT_TRUE(again);
    EXPECT_EQ(host_locks_on(host), locks);

    auto refused_here = [&] {
        return m.dos.open(m.other, "C:\\OWNED.DAT", compatibility).error() == DosError::sharing_violation;
    };
    auto refused_elsewhere = [&] {
        // Another process whose task has the same owner number is another owner.
        HostProcess elsewhere(m.scratch.path() / "c", "C:\\OWNED.DAT", compatibility);
        return !elsewhere.opened();
    };
    EXPECT_TRUE(refused_here());
    EXPECT_TRUE(refused_elsewhere());
    EXPECT_EQ(m.dos.open(m.other, "C:\\OWNED.DAT", open_mode(Access::read, ShareMode::deny_none)).error(),
              DosError::sharing_violation);
    // The owner's other open holds the file on its own once the first is closed.
    ASSERT_TRUE(m.dos.close(m.task, *first));
    EXPECT_TRUE(refused_here());
    EXPECT_TRUE(refused_elsewhere());
    // A held delete meets the owner's other open.
    EXPECT_EQ(m.dos.remove_file(m.task, "C:\\OWNED.DAT", *again).error(), DosError::sharing_violation) << "held";
    ASSERT_TRUE(m.dos.close(m.task, *again));
    EXPECT_EQ(host_locks_on(host), 0);
    auto other = m.dos.open(m.other, "C:\\OWNED.DAT", compatibility);
    EXPECT_TRUE(other);
}

} // namespace
} // namespace ordano::testing
