/*
 * Wraps the host's open-file-description lock calls, retrying interrupted ones and returning errno
 * values as results.
 */
#include "winsys/dos/sharing/ofd_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

namespace winsys::dos {
namespace {

// Offsets count from the start of the file, so the descriptor's current position has no effect on
// the range.
struct flock lock_record(short type, LockRange range) {
    struct flock record {};
    record.l_type = type;
    record.l_whence = SEEK_SET;
    record.l_start = range.start;
    record.l_len = range.length;
    record.l_pid = 0; // required for description locks
    return record;
}

Status<int> set(int fd, short type, LockRange range) {
    struct flock record = lock_record(type, range);
    while (::fcntl(fd, F_OFD_SETLK, &record) != 0) {
        if (errno == EINTR) continue;
        // Some systems report a held lock as EACCES; callers see one code.
        return fail(errno == EACCES ? EAGAIN : errno);
    }
    return {};
}

} // namespace

// A lock this description already holds in the range is replaced by the new kind, not reported as
// a conflict.
Status<int> ofd_lock(int fd, LockKind kind, LockRange range) {
    return set(fd, kind == LockKind::shared ? F_RDLCK : F_WRLCK, range);
}

Status<int> ofd_unlock(int fd, LockRange range) { return set(fd, F_UNLCK, range); }

Result<std::optional<LockRange>, int> ofd_lock_of_other(int fd, LockRange range) {
    // Asking about an exclusive lock reports any lock, shared or not.
    struct flock record = lock_record(F_WRLCK, range);
    while (::fcntl(fd, F_OFD_GETLK, &record) != 0) {
        if (errno != EINTR) return fail(errno);
        // The call uses the record for both question and answer, so the question is rebuilt before
        // each retry.
        record = lock_record(F_WRLCK, range);
    }
    if (record.l_type == F_UNLCK) return std::optional<LockRange>{};
    return std::optional<LockRange>{LockRange{record.l_start, record.l_len}};
}

Result<bool, int> ofd_locked_by_other(int fd, LockRange range) {
    auto lock = ofd_lock_of_other(fd, range);
    if (!lock) return fail(lock.error());
    return lock->has_value();
}

// A duplicated descriptor would share fd's description and its locks. Opening through /proc makes
// a separate description, without needing the file's name.
Result<UniqueFd, int> reopen_description(int fd, int access) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int reopened = ::open(self, access | O_CLOEXEC | O_NOCTTY);
    if (reopened < 0) return fail(errno);
    return UniqueFd{reopened};
}

} // namespace winsys::dos
