// Profile files on the host. A file is read whole; it is rewritten under an
// exclusive lock by writing the new text to a temporary file beside it and
// renaming that over it, so that a reader, another process or a crash sees
// the old text or the new one, never a mix.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "winsys/base/context/result.h"

namespace winsys {
class FaultInjector;
}

namespace winsys::profiles {

enum class ProfileError {
    unreadable,   // the file exists but cannot be read
    unwritable,   // the host refused the new text (permissions, full disk ...)
    invalid_text, // a name or value that would change the file's structure
    read_only,    // the file or its drive may not be changed
    injected,     // a test fault
};

// What identifies one version of a file without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtime_ns = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct ProfileText {
    std::string bytes;
    std::optional<FileStamp> stamp; // nullopt: the file does not exist
};

// A missing file (or folder) reads as empty text without a stamp.
Result<ProfileText, ProfileError> read_profile_file(const std::filesystem::path& path);

// The stamp of the file now; nullopt when it cannot be seen.
std::optional<FileStamp> stamp_profile_file(const std::filesystem::path& path);

// Gets the current text and returns the new one, or nullopt to leave the
// file as it is (a missing file is then not created).
using ProfileRewrite = std::function<std::optional<std::string>(std::string_view current)>;

// Read-modify-write under an OFD lock on the file, so that writers in other
// host processes are serialised and lose nothing. The file keeps its mode,
// owner and DOS attributes. Consults `faults` (may be null) before creating
// the temporary file, before each write to it and before the rename.
Status<ProfileError> rewrite_profile_file(const std::filesystem::path& path,
                                          const ProfileRewrite& rewrite, FaultInjector* faults);

} // namespace winsys::profiles
