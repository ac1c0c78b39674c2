// The DosFileSystem's inner records and helpers, shared by the files that
// implement its calls. Not for use outside the DOS layer.
#pragma once

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>

#include "winsys/dos/directory_names.h"
#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"

namespace winsys::dos {

struct DosFileSystem::Drive {
    DriveConfig config;
    std::filesystem::path root; // canonical host folder
    mutable std::atomic<bool> write_protected{false};
    mutable std::atomic<bool> not_ready{false};

    // Bytes stored on a limited drive, kept up to date by the layer's own
    // writes and counted afresh when it matters (free-space queries, a write
    // that would not fit, after deletes).
    mutable std::mutex usage_mutex;
    mutable std::optional<std::uint64_t> used;

    UniqueFd root_fd; // O_PATH descriptor of the root, for walks beneath it

    mutable DirectoryNames names; // spellings of names not made by the layer
};

struct DosFileSystem::HostName {
    std::string name;
    struct stat info {}; // following a link
};

struct DosFileSystem::Located {
    const Drive* drive = nullptr;
    DosPath path;
    std::filesystem::path host; // existing entry, or the name to create
    bool exists = false;
    bool directory = false;
    UniqueFd fd;                     // the entry opened already, if it was
    bool readable = false;           // fd was opened for reading
    std::optional<EntryInfo> info;   // what the open entry is
    std::string relative;            // host path below the drive's root, when the fast path built it
};

// Opens read/write where the host allows it, so that the handle's own
// description can carry its sharing claim and the claim's gate; else as
// `access` needs. The handle enforces its access itself.
struct ClaimableFd {
    int fd = -1;
    bool readable = false;
};
template <typename OpenWith>
ClaimableFd open_claimable(OpenWith open_with, Access access) {
    int fd = open_with(O_RDWR);
    if (fd >= 0 || access == Access::read_write) return {fd, fd >= 0};
    if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY) return {fd, false};
    return {open_with(access == Access::read ? O_RDONLY : O_WRONLY), access == Access::read};
}

// Whether the open descriptor is the file now at `host`.
bool same_file(int fd, const std::filesystem::path& host);

// The DOS error for a failed host call.
DosError dos_error_from_errno(int error, DosError not_found = DosError::file_not_found);

// Records a failing call's error in the task (the extended error of 59h).
template <typename R>
R noted(TaskDosState& task, R result) {
    if (!result.ok()) task.last_error = result.error();
    return result;
}

std::string host_name_of(std::string_view dos_name); // the UTF-8 form

} // namespace winsys::dos
