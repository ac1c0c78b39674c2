// Thin calls on open-file-description byte-range locks: locks that belong to
// one open of a file (not to a process), so two descriptors opened apart
// conflict even inside one process, and a dead process holds none.
#pragma once

#include <sys/types.h>

#include <optional>

#include "winsys/dos/sharing/unique_fd.h"
#include "winsys/base/context/result.h"

namespace winsys::dos {

struct LockRange {
    off_t start = 0;
    off_t length = 0;
    constexpr off_t end() const { return start + length; }
};

enum class LockKind { shared, exclusive };

// Takes a lock without waiting. Fails with the errno: EAGAIN when another
// description holds a conflicting lock; a shared lock needs a readable
// descriptor and an exclusive one a writable descriptor (EBADF otherwise).
Status<int> ofd_lock(int fd, LockKind kind, LockRange range);
Status<int> ofd_unlock(int fd, LockRange range);

// A lock some other description holds in the range (one of them, whole),
// or none. A length of 0 stands for "to the end of all offsets", as the host has it.
Result<std::optional<LockRange>, int> ofd_lock_of_other(int fd, LockRange range);

// Whether a description other than fd's holds any lock in the range.
Result<bool, int> ofd_locked_by_other(int fd, LockRange range);

// A new description of fd's file, opened with `access` (O_RDONLY, O_RDWR ...);
// fails with the errno.
Result<UniqueFd, int> reopen_description(int fd, int access);

} // namespace winsys::dos
