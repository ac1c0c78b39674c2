// The machine's DOS file system: the drive map over host folders, with names,
// attributes, sharing, dates and disk space as DOS has them. One per machine;
// the per-task state (current drive and directories, handles, last error)
// lives in TaskDosState.
#pragma once

#include <filesystem>
#include <string_view>

#include "winsys/dos/dos_types.h"
#include "winsys/kernel/context/result.h"

namespace winsys::dos {

struct TaskDosState;

class DosFileSystem {
  public:
    // Resolves a DOS path (OEM bytes; drive optional; relative to the task's
    // current drive and directory) to the host path of the named entry, which
    // need not exist yet (its parent must). Fails with the error DOS gives:
    // invalid_drive, path_not_found, file_not_found, not_ready ...
    Result<std::filesystem::path, DosError> resolve_host_path(std::string_view dos_path,
                                                              const TaskDosState& task) const;
};

} // namespace winsys::dos
