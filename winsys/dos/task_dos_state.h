// What DOS keeps per task: the current drive and the current directory of
// each drive, the file handle table, the searches in progress, the last
// extended error, and the C runtime's errno and _doserrno. A task's state
// registers with the machine's DosFileSystem for as long as it lives, so that
// no task's current directory can be removed from under it.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winsys/dos/dos_path.h"
#include "winsys/dos/dos_types.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/unique_fd.h"

namespace winsys::dos {

class DosFileSystem;

// One open DOS file handle.
struct OpenFile {
    UniqueFd fd;
    ShareClaim claim; // on fd's description: declared after it, so it ends before fd closes
    Access access = Access::read;
    char drive = 'C';
    std::filesystem::path host_path;
    bool written = false;                    // stamp it with the machine time at close
    std::optional<std::time_t> stamp_set;    // a time set through 57h wins at close
    std::uint16_t runtime_flags = 0;         // the C runtime's own (text, append)
};

// One search between find first and find next.
struct FindEntry {
    std::string name;
    std::uint8_t attributes = 0;
    FileStamp stamp;
    std::uint32_t size = 0;
};
struct FindState {
    std::vector<FindEntry> entries;
    std::size_t next = 0;
};

// State the C runtime keeps per task (its streams); ended with the task.
class RuntimeState {
  public:
    virtual ~RuntimeState() = default;
};

struct TaskDosState final : CurrentDirectories {
    TaskDosState(DosFileSystem& dos, ShareOwner owner);
    ~TaskDosState() override;
    TaskDosState(const TaskDosState&) = delete;
    TaskDosState& operator=(const TaskDosState&) = delete;

    // A program start: the new task takes the parent's drive and directories.
    void inherit_directories_from(const TaskDosState& parent);

    char current_drive() const override { return drive; }
    const std::vector<std::string>& current_directory(char letter) const override {
        return directories[static_cast<std::size_t>(letter - 'A')];
    }

    DosFileSystem& dos;
    const ShareOwner owner;
    char drive = 'C';
    std::array<std::vector<std::string>, 26> directories; // per drive, from the root
    std::map<std::uint16_t, OpenFile> handles;
    std::map<std::uint32_t, FindState> finds;
    std::uint32_t next_find_id = 1;
    DosError last_error = DosError::none;
    std::uint16_t error_mode = 0; // SetErrorMode: kept, critical errors are always codes
    int crt_errno = 0;
    std::uint16_t crt_doserrno = 0;
    std::unique_ptr<RuntimeState> runtime;
};

// Searches kept per task before the oldest unfinished one is dropped
// (a DOS search has no close).
constexpr std::size_t kMaxFindStates = 64;

} // namespace winsys::dos
