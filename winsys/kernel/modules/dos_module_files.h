// Module and program files on the machine's DOS drives, seen by the calling
// task (its current drive and directories, from the task context).
#pragma once

#include "winsys/dos/dos_types.h"
#include "winsys/kernel/modules/module_files.h"

namespace winsys::dos {
class DosFileSystem;
struct TaskDosState;
} // namespace winsys::dos

namespace winsys::modules {

// The code a failed DOS call gives a loader or a program start.
LoadError load_error_of(dos::DosError error);

class DosModuleFiles final : public ModuleFiles {
  public:
    explicit DosModuleFiles(dos::DosFileSystem& dos) : dos_(dos) {}

    Result<std::string, LoadError> full_path(std::string_view dos_path) const override;
    EntryKind probe(std::string_view full_dos_path) const override;
    Result<std::vector<std::uint8_t>, LoadError> read_head(std::string_view full_dos_path,
                                                           std::size_t limit) const override;
    Result<std::filesystem::path, LoadError> host_path(std::string_view full_dos_path) const override;
    Result<std::string, LoadError> current_directory() const override;

  private:
    dos::DosFileSystem& dos_;
};

} // namespace winsys::modules
