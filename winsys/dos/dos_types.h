// The vocabulary of the DOS layer: drives as the machine describes them and
// the DOS extended error codes every failing call leaves behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace winsys::dos {

enum class DriveType { fixed, removable, remote };

struct DriveConfig {
    char letter = 'C';                  // 'A'..'Z'
    std::filesystem::path host_root;    // absolute host folder of the drive's root
    DriveType type = DriveType::fixed;
    bool write_protected = false;       // removable drives only
    bool not_ready = false;             // removable drives only: no disk in the drive
    std::optional<std::uint64_t> limit_kb; // capacity of the drive, when limited
};

// DOS extended error codes (int 21h AH=59h).
enum class DosError : std::uint16_t {
    none = 0,
    invalid_function = 1,
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    insufficient_memory = 8,
    invalid_access = 12,
    invalid_data = 13,
    invalid_drive = 15,
    current_directory = 16,  // attempt to remove the current directory
    not_same_device = 17,
    no_more_files = 18,
    write_protect = 19,
    not_ready = 21,
    general_failure = 31,
    sharing_violation = 32,
    lock_violation = 33,
    handle_disk_full = 39,
    file_exists = 80,
    cannot_make = 82,        // cannot make directory entry
    invalid_parameter = 87,
};

} // namespace winsys::dos
