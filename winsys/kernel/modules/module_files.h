// How the module table reaches the DOS drives, on behalf of the calling task:
// the one seam between module loading and the file system, so that the
// loading rules can be exercised on their own.
#pragma once

#include "winsys/base/context/result.h"
#include "winsys/kernel/modules/module_types.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::modules {

enum class EntryKind {
    file,
    directory,
    missing,      // the directory exists, the entry does not
    missing_path, // a directory on the way does not exist (or the drive)
};

class ModuleFiles {
  public:
    virtual ~ModuleFiles() = default;

    // The full DOS path, upper case ("C:\WINDOWS\MYLIB.DLL"), of a path
    // taken relative to the calling task's current drive and directory.
    virtual Result<std::string, LoadError> full_path(std::string_view dos_path) const = 0;
    virtual EntryKind probe(std::string_view full_dos_path) const = 0;
    // The first `limit` bytes of a file (all of it when shorter).
    virtual Result<std::vector<std::uint8_t>, LoadError> read_head(std::string_view full_dos_path,
                                                                   std::size_t limit) const = 0;
    // The host path of an entry (for host programs and their arguments).
    virtual Result<std::filesystem::path, LoadError> host_path(std::string_view full_dos_path) const = 0;
    // The calling task's current directory, "C:\DIR".
    virtual Result<std::string, LoadError> current_directory() const = 0;

  protected:
    ModuleFiles() = default;
    ModuleFiles(const ModuleFiles&) = default;
    ModuleFiles& operator=(const ModuleFiles&) = default;
};

} // namespace winsys::modules
