// Region locks on open files (5Ch): exclusive locks on the handle's own
// open file description, so they hold between handles of one process as
// between processes, and go with the handle or with a process that dies.
#include <cerrno>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/dos/sharing/ofd_lock.h"
#include "winsys/dos/sharing/share_lock_layout.h"

namespace winsys::dos {

namespace {

Result<LockRange, DosError> region(std::uint32_t offset, std::uint32_t length) {
    // Zero bytes lock nothing in DOS; the host would read 0 as "to the end".
    if (length == 0) return fail(DosError::invalid_function);
    LockRange range{static_cast<off_t>(offset), static_cast<off_t>(length)};
    // DOS offsets are 32-bit, so this never meets the sharing claims above them.
    static_assert(off_t{0xFFFF'FFFF} * 2 < share_layout::kRegionStart);
    return range;
}

} // namespace

Status<DosError> DosFileSystem::lock_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                            std::uint32_t length) {
    return noted(task, change_region(task, handle, offset, length, true));
}

Status<DosError> DosFileSystem::unlock_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                              std::uint32_t length) {
    return noted(task, change_region(task, handle, offset, length, false));
}

Status<DosError> DosFileSystem::change_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                              std::uint32_t length, bool lock) {
    const OpenFile* file = open_file(task, handle);
    if (file == nullptr) return fail(DosError::invalid_handle);
    auto range = region(offset, length);
    if (!range) return fail(range.error());
    auto changed = lock ? ofd_lock(file->fd.get(), LockKind::exclusive, *range) : ofd_unlock(file->fd.get(), *range);
    if (changed) return {};
    if (changed.error() == EAGAIN || changed.error() == EACCES) return fail(DosError::lock_violation);
    // A descriptor the host opened read-only cannot hold an exclusive lock.
    if (changed.error() == EBADF) return fail(DosError::access_denied);
    return fail(dos_error_from_errno(changed.error()));
}

} // namespace winsys::dos
