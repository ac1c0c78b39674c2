// The vocabulary of the DOS layer: drives as the machine describes them and
// the DOS extended error codes every failing call leaves behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

// The attribute byte of a directory entry.
namespace attribute {
constexpr std::uint8_t read_only = 0x01;
constexpr std::uint8_t hidden = 0x02;
constexpr std::uint8_t system = 0x04;
constexpr std::uint8_t volume = 0x08;
constexpr std::uint8_t directory = 0x10;
constexpr std::uint8_t archive = 0x20;
// What a program may set on a file (43h, create).
constexpr std::uint8_t changeable = read_only | hidden | system | archive;
} // namespace attribute

// Packed DOS date and time: date = (year-1980)<<9 | month<<5 | day,
// time = hour<<11 | minute<<5 | second/2.
struct FileStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    bool operator==(const FileStamp&) const = default;
};

// int 21h AH=36h in DOS cluster arithmetic.
struct DiskFree {
    std::uint16_t sectors_per_cluster = 0;
    std::uint16_t free_clusters = 0;
    std::uint16_t bytes_per_sector = 0;
    std::uint16_t total_clusters = 0;
};

enum class SeekOrigin : std::uint8_t { begin = 0, current = 1, end = 2 };

// The find record (the DTA of 4Eh/4Fh). `reserved` carries the search
// between find first and find next.
struct FindData {
    std::uint8_t reserved[21] = {};
    std::uint8_t attrib = 0;
    std::uint16_t wr_time = 0;
    std::uint16_t wr_date = 0;
    std::uint32_t size = 0;
    char name[13] = {};
};

// Where the attributes and directory stamps are kept on the host.
enum class AttributeStoreKind { extended_attributes, side_record };
enum class AttributeStoreChoice { automatic, side_record };

// The standard handles every task starts with (stdin, stdout, stderr, aux, prn).
constexpr std::uint16_t kFirstFileHandle = 5;
constexpr std::uint16_t kMaxFileHandles = 255;

} // namespace winsys::dos
