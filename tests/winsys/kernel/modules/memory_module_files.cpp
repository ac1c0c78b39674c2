/*
 * Keeps a pretend DOS drive as a map from full path to file bytes and a set of directories. Paths
 * that are added or removed pass through full_path, which gives them one spelling, while probe and
 * read_head look up the text exactly as given and so need a path full_path has already produced.
 * Adding a file records its parent directories too, which lets probe tell a missing file from a
 * missing directory.
 */
#include "memory_module_files.h"

#include "winsys/kernel/modules/module_name.h"

namespace ordano::testing {

using winsys::fail;
using winsys::modules::EntryKind;
using winsys::modules::LoadError;

namespace {
std::string parent_of(const std::string& path) {
    const auto cut = path.find_last_of('\\');
    return cut <= 2 ? path.substr(0, 3) : path.substr(0, cut);
}
} // namespace

MemoryModuleFiles::MemoryModuleFiles() { directories_.insert("C:\\"); }

void MemoryModuleFiles::add_directory(const std::string& path) {
    // The path must be on drive C or D, the ones full_path accepts.
    std::string full = *full_path(path);
    // C:\WINDOWS\SYSTEM inserts itself and then C:\WINDOWS; the three-character root ends the loop
    // and is inserted after it.
    while (full.size() > 3) {
        directories_.insert(full);
        full = parent_of(full);
    }
    directories_.insert(full);
}

void MemoryModuleFiles::add_file(const std::string& path, std::vector<std::uint8_t> bytes) {
    const std::string full = *full_path(path);
    add_directory(parent_of(full));
    files_[full] = std::move(bytes);
}

void MemoryModuleFiles::remove_file(const std::string& path) { files_.erase(*full_path(path)); }

winsys::Result<std::string, LoadError> MemoryModuleFiles::full_path(std::string_view dos_path) const {
    std::string path = winsys::modules::upper_name(dos_path);
    for (char& c : path)
        if (c == '/') c = '\\';
    // With C:\WORK current, \A.DLL takes only the drive and becomes C:\A.DLL, while A.DLL becomes
    // C:\WORK\A.DLL. The current directory is joined as stored, so it should be set in upper case.
    if (path.size() < 2 || path[1] != ':') {
        std::string base = current_;
        if (!path.empty() && path[0] == '\\') base = current_.substr(0, 2);
        else if (base.back() != '\\') base += '\\';
        path = base + path;
    }
    if (path[0] < 'C' || path[0] > 'D') return fail(LoadError::path_not_found);
    return path;
}

EntryKind MemoryModuleFiles::probe(std::string_view full_dos_path) const {
    const std::string path(full_dos_path);
    if (files_.contains(path)) return EntryKind::file;
    if (directories_.contains(path)) return EntryKind::directory;
    // The parent decides whether only the last name is missing or the path leading to it.
    return directories_.contains(parent_of(path)) ? EntryKind::missing : EntryKind::missing_path;
}

winsys::Result<std::vector<std::uint8_t>, LoadError> MemoryModuleFiles::read_head(
    std::string_view full_dos_path, std::size_t limit) const {
    const auto found = files_.find(std::string(full_dos_path));
    if (found == files_.end()) return fail(LoadError::file_not_found);
    const auto& bytes = found->second;
    return std::vector<std::uint8_t>(bytes.begin(),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes.size())));
}

winsys::Result<std::filesystem::path, LoadError> MemoryModuleFiles::host_path(std::string_view) const {
    return fail(LoadError::file_not_found);
}

winsys::Result<std::string, LoadError> MemoryModuleFiles::current_directory() const { return current_; }

} // namespace ordano::testing
