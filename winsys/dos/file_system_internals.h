// The DosFileSystem's inner records and helpers, shared by the files that
// implement its calls. Not for use outside the DOS layer.
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>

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
};

struct DosFileSystem::Located {
    const Drive* drive = nullptr;
    DosPath path;
    std::filesystem::path host; // existing entry, or the name to create
    bool exists = false;
    bool directory = false;
};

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
