// A drive held in memory for the loading rules: files and directories by
// full DOS path, one current directory. The DOS-backed finder is tested
// against real drives elsewhere.
#pragma once

#include "winsys/kernel/modules/module_files.h"

#include <map>
#include <set>
#include <string>

namespace ordano::testing {

class MemoryModuleFiles final : public winsys::modules::ModuleFiles {
  public:
    MemoryModuleFiles();

    void add_directory(const std::string& path);
    // Adds the file and every directory above it.
    void add_file(const std::string& path, std::vector<std::uint8_t> bytes);
    void remove_file(const std::string& path);
    void set_current_directory(std::string path) { current_ = std::move(path); }

    winsys::Result<std::string, winsys::modules::LoadError> full_path(std::string_view dos_path) const override;
    winsys::modules::EntryKind probe(std::string_view full_dos_path) const override;
    winsys::Result<std::vector<std::uint8_t>, winsys::modules::LoadError> read_head(
        std::string_view full_dos_path, std::size_t limit) const override;
    winsys::Result<std::filesystem::path, winsys::modules::LoadError> host_path(
        std::string_view full_dos_path) const override;
    winsys::Result<std::string, winsys::modules::LoadError> current_directory() const override;

  private:
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::set<std::string> directories_;
    std::string current_ = "C:\\";
};

} // namespace ordano::testing
