// DOS paths: parsing and normalising the text a program hands to DOS (OEM
// bytes, drive optional, '\' or '/', "." and "..") into a drive and a list of
// upper-case 8.3 components, never climbing above the drive's root.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winsys/dos/dos_types.h"
#include "winsys/base/context/result.h"

namespace winsys::dos {

// The limits DOS puts on a path at the int 21h level.
constexpr std::size_t kMaxPathText = 127;      // the whole path, without its NUL
constexpr std::size_t kMaxDirectoryText = 64;  // "\DIR\SUB" of a directory

struct DosPath {
    char drive = 'C';
    std::vector<std::string> components; // normalised names from the root

    bool is_root() const { return components.empty(); }
    // "\A\B" ("\" for the root).
    std::string directory_text() const;
    // "C:\A\B".
    std::string text() const;
    DosPath parent() const;
    bool operator==(const DosPath&) const = default;
    // Whether `other` is this path or lies below it.
    bool contains(const DosPath& other) const;
};

enum class PathUse {
    name,    // every component a plain 8.3 name
    pattern, // the last component may hold wildcards
};

// What a relative path is taken against: the current drive, and the current
// directory (as components) of each drive.
class CurrentDirectories {
  public:
    virtual ~CurrentDirectories() = default;
    virtual char current_drive() const = 0;
    virtual const std::vector<std::string>& current_directory(char drive) const = 0;
};

// Fails with invalid_drive for a bad drive letter and path_not_found for
// anything malformed or over-long. The drive's existence is not checked.
Result<DosPath, DosError> parse_dos_path(std::string_view text, const CurrentDirectories& current,
                                         PathUse use = PathUse::name);

// Splits "\A\B" style directory text into components (no validation).
std::vector<std::string> split_directory_text(std::string_view text);

} // namespace winsys::dos
