#include "winsys/kernel/modules/dos_module_files.h"

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/context/task_context.h"

#include <cstdio>
#include <cstdlib>

namespace winsys::modules {

namespace {

// A task without DOS state has no drive or directory to resolve against, so this aborts rather
// than return an error.
dos::TaskDosState& task_state() {
    kernel::TaskContext& context = kernel::current_context();
    if (context.dos_state == nullptr) {
        std::fputs("winsys: a module file was looked for by a task without DOS state\n", stderr);
        std::abort();
    }
    return *context.dos_state;
}

// Matches exactly a drive letter, colon and backslash, such as "C:\".
bool is_root(std::string_view full) { return full.size() == 3 && full[1] == ':' && full[2] == '\\'; }

} // namespace

LoadError load_error_of(dos::DosError error) {
    switch (error) {
    case dos::DosError::path_not_found:
    case dos::DosError::invalid_drive:
    case dos::DosError::not_ready: return LoadError::path_not_found;
    case dos::DosError::access_denied:
    case dos::DosError::sharing_violation:
    case dos::DosError::lock_violation: return LoadError::access_denied;
    case dos::DosError::insufficient_memory:
    case dos::DosError::too_many_open_files: return LoadError::not_enough_memory;
    // Every error not listed above, file_not_found included, ends up here.
    default: return LoadError::file_not_found;
    }
}

Result<std::string, LoadError> DosModuleFiles::full_path(std::string_view dos_path) const {
    auto full = dos_.full_path(dos_path, task_state());
    if (!full) return fail(load_error_of(full.error()));
    return std::move(*full);
}

EntryKind DosModuleFiles::probe(std::string_view full_dos_path) const {
    // A root has no directory entry of its own on a DOS drive to read attributes from, so it
    // exists if its path resolves to a host path.
    if (is_root(full_dos_path)) {
        return dos_.resolve_host_path(full_dos_path, task_state()).ok() ? EntryKind::directory
                                                                        : EntryKind::missing_path;
    }
    auto attributes = dos_.get_attributes(task_state(), full_dos_path);
    if (attributes) {
        return (*attributes & dos::attribute::directory) ? EntryKind::directory : EntryKind::file;
    }
    return attributes.error() == dos::DosError::file_not_found ? EntryKind::missing
                                                               : EntryKind::missing_path;
}

Result<std::vector<std::uint8_t>, LoadError> DosModuleFiles::read_head(std::string_view full_dos_path,
                                                                       std::size_t limit) const {
    dos::TaskDosState& task = task_state();
    auto handle = dos_.open(task, full_dos_path, 0);
    if (!handle) return fail(load_error_of(handle.error()));
    std::vector<std::uint8_t> bytes(limit);
    std::size_t filled = 0;
    // Starts as a success, so a limit of 0 skips the loop and returns an empty vector.
    Result<std::size_t, dos::DosError> got = std::size_t{0};
    // A read may return fewer bytes than asked for, so reading goes on until the buffer is full,
    // the file ends (0 bytes) or an error comes.
    while (filled < limit) {
        got = dos_.read(task, *handle, std::span(bytes).subspan(filled));
        if (!got || *got == 0) break;
        filled += *got;
    }
    (void)dos_.close(task, *handle);
    // The error is looked at only after the close, so the handle is released on both paths.
    if (!got) return fail(load_error_of(got.error()));
    bytes.resize(filled);
    return bytes;
}

Result<std::filesystem::path, LoadError> DosModuleFiles::host_path(std::string_view full_dos_path) const {
    auto host = dos_.resolve_host_path(full_dos_path, task_state());
    if (!host) return fail(load_error_of(host.error()));
    return std::move(*host);
}

Result<std::string, LoadError> DosModuleFiles::current_directory() const {
    dos::TaskDosState& task = task_state();
    // Drive 0 stands for the current drive, which is why the prefix below uses the task's own
    // drive letter. On C, a result of "WINDOWS" becomes "C:\WINDOWS".
    auto directory = dos_.current_directory(task, 0);
    if (!directory) return fail(load_error_of(directory.error()));
    return std::string{task.current_drive(), ':', '\\'} + *directory;
}

} // namespace winsys::modules
