#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "winsys/dos/sharing/share_lock_layout.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos {
namespace {

// A description of the file of the claim's own, so that its locks neither
// depend on how the caller opened the file nor go when the caller's
// descriptor is shared. Read/write where the host allows it (the gate needs
// a writable description), read-only otherwise.
Result<UniqueFd, DosError> open_lock_description(int host_fd) {
    struct stat info {};
    if (::fstat(host_fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail(DosError::invalid_handle);
    const std::string self = "/proc/self/fd/" + std::to_string(host_fd);
    int last_error = 0;
    for (int flags : {O_RDWR, O_RDONLY}) {
        const int fd = ::open(self.c_str(), flags | O_CLOEXEC | O_NOCTTY);
        if (fd >= 0) return UniqueFd{fd};
        last_error = errno;
    }
    switch (last_error) {
    case EMFILE:
    case ENFILE:
        return fail(DosError::too_many_open_files);
    case EACCES:
    case EPERM:
        return fail(DosError::access_denied);
    default:
        return fail(DosError::general_failure);
    }
}

} // namespace

Result<ShareClaim, DosError> ShareTable::claim(int host_fd, ShareOwner owner, Access access,
                                               ShareMode mode, bool read_only_file) {
    if (!is_valid(access) || !is_valid(mode)) return fail(DosError::invalid_access);
    auto lock_fd = open_lock_description(host_fd);
    if (!lock_fd) return fail(lock_fd.error());
    return detail::claim_through(std::move(*lock_fd), share_layout::owner_key(::getpid(), owner),
                                 effective_combo(access, mode, read_only_file));
}

bool ShareTable::is_open_anywhere(int host_fd) const {
    auto held = ofd_locked_by_other(host_fd, share_layout::kAllCombos);
    return !held || *held;
}

} // namespace winsys::dos
