#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "winsys/dos/sharing/compat_holds.h"
#include "winsys/dos/sharing/ofd_lock.h"
#include "winsys/dos/sharing/process_forks.h"
#include "winsys/dos/sharing/share_lock_layout.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos {
namespace {

DosError open_error(int error) {
    switch (error) {
    case EMFILE:
    case ENFILE:
        return DosError::too_many_open_files;
    case EACCES:
    case EPERM:
        return DosError::access_denied;
    default:
        return DosError::general_failure;
    }
}

// The description the claim's locks live on. The caller's own one, through a
// descriptor of the claim's own (so the claim does not depend on the
// caller's descriptor), when it can hold a shared lock, that is when it is
// readable; otherwise (write-only) a new description of the file, read/write
// where the host allows it (the gate needs a writable description),
// read-only otherwise.
Result<UniqueFd, DosError> lock_description(int host_fd, FileId& file) {
    struct stat info {};
    if (::fstat(host_fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail(DosError::invalid_handle);
    file = FileId{info.st_dev, info.st_ino};
    const int flags = ::fcntl(host_fd, F_GETFL);
    if (flags < 0) return fail(DosError::invalid_handle);
    if ((flags & O_ACCMODE) != O_WRONLY) {
        const int fd = ::fcntl(host_fd, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) return fail(open_error(errno));
        return UniqueFd{fd};
    }
    int last_error = 0;
    for (int access : {O_RDWR, O_RDONLY}) {
        auto reopened = reopen_description(host_fd, access);
        if (reopened) return std::move(*reopened);
        last_error = reopened.error();
    }
    return fail(open_error(last_error));
}

} // namespace

ShareTable::ShareTable() : compat_(std::make_shared<CompatHolds>()) {}

ShareTable::~ShareTable() = default;

Result<ShareClaim, DosError> ShareTable::claim(int host_fd, ShareOwner owner, Access access,
                                               ShareMode mode, bool read_only_file) {
    if (!is_valid(access) || !is_valid(mode)) return fail(DosError::invalid_access);
    FileId file;
    auto lock_fd = lock_description(host_fd, file);
    if (!lock_fd) return fail(lock_fd.error());
    const ShareCombo combo = effective_combo(access, mode, read_only_file);
    if (share_layout::needs_owner_key(combo)) {
        const int fd = lock_fd->get();
        return detail::claim_compat(compat_, std::move(*lock_fd), fd, file,
                                    share_layout::owner_key(this_process_id(), owner), combo);
    }
    return detail::claim_through(std::move(*lock_fd), share_layout::owner_key(0, owner), combo);
}

Result<ShareClaim, DosError> ShareTable::claim_open_file(int host_fd, bool readable, std::optional<FileId> file,
                                                         ShareOwner owner, Access access, ShareMode mode,
                                                         bool read_only_file) {
    // A write-only description cannot hold a shared lock.
    if (!readable) return claim(host_fd, owner, access, mode, read_only_file);
    if (!is_valid(access) || !is_valid(mode)) return fail(DosError::invalid_access);
    const ShareCombo combo = effective_combo(access, mode, read_only_file);
    if (share_layout::needs_owner_key(combo)) {
        if (!file) {
            struct stat info {};
            if (::fstat(host_fd, &info) != 0) return fail(DosError::invalid_handle);
            file = FileId{info.st_dev, info.st_ino};
        }
        return detail::claim_compat(compat_, UniqueFd{}, host_fd, *file,
                                    share_layout::owner_key(this_process_id(), owner), combo);
    }
    return detail::claim_through_borrowed(host_fd, share_layout::owner_key(0, owner), combo);
}

bool ShareTable::is_open_anywhere(int host_fd) const {
    auto held = ofd_locked_by_other(host_fd, share_layout::kAllSlots);
    return !held || *held;
}

} // namespace winsys::dos
