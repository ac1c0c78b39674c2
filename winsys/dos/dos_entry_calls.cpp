// Deleting, renaming and replacing entries, and their attributes (41h, 56h, 43h).
#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/dos/task_dos_state.h"

namespace winsys::dos {

// Deletes, renames and replaces entries on the host and keeps the attribute store and the space
// count in step. A call that changes something first resolves its paths and makes its refusals,
// with check_fault as the last, so a refused call has altered nothing; store_ and usage_changed
// hear of a host change only after it succeeded. check_open_only_through serves delete, rename and
// replace: it refuses a file that is open anywhere, unless held names the task's handle to that
// file and this is its only open.
Status<DosError> DosFileSystem::check_open_only_through(TaskDosState& task, const std::filesystem::path& host,
                                                        std::optional<std::uint16_t> held) {
    if (!held) {
        if (open_anywhere(host)) return fail(DosError::sharing_violation);
        return {};
    }
    const OpenFile* holder = open_file(task, *held);
    if (holder == nullptr) return fail(DosError::invalid_handle);
    // Compares the open file with what the name leads to now, so a handle to another file, or to
    // one whose name has since been given to a new file, does not count.
    if (!same_file(holder->fd.get(), host)) return fail(DosError::file_not_found);
    // Asked through the holder's own description, whose claim the host leaves
    // out; the owner's other opens sharing its claim count as open too.
    if (holder->claim.shared() || share_.is_open_anywhere(holder->fd.get()))
        return fail(DosError::sharing_violation);
    return {};
}

Status<DosError> DosFileSystem::remove_file(TaskDosState& task, std::string_view text,
                                            std::optional<std::uint16_t> held) {
    auto run = [&]() -> Status<DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        if (!where->exists) return fail(DosError::file_not_found);
        if (where->directory) return fail(DosError::access_denied);
        if (auto changeable = check_changeable(*where->drive); !changeable) return changeable;
        auto info = describe(where->host);
        // The read-only bit comes from the attribute record, which unlink knows nothing of, so it
        // has to be enforced here. Should the file have vanished, describe gives nothing and
        // unlink reports the error.
        if (info && (info->attributes & attribute::read_only)) return fail(DosError::access_denied);
        if (auto unopened = check_open_only_through(task, where->host, held); !unopened) return unopened;
        if (auto fault = check_fault(FaultOp::remove); !fault) return fault;
        if (::unlink(where->host.c_str()) != 0) return fail(dos_error_from_errno(errno));
        store_->forget(where->host);
        // A delta of 0 drops the kept count instead of subtracting the file's size, so the next
        // question about free space counts again.
        usage_changed(*where->drive, 0);
        return {};
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::rename(TaskDosState& task, std::string_view from, std::string_view to,
                                       std::optional<std::uint16_t> held) {
    auto run = [&]() -> Status<DosError> {
        auto source_path = parse(task, from, PathUse::name);
        auto target_path = parse(task, to, PathUse::name);
        // Drives are compared before anything is looked up, so renaming a missing C: file to D:
        // still gives not_same_device. A path that does not parse is left for locate to report.
        if (source_path && target_path && source_path->drive != target_path->drive) {
            return fail(DosError::not_same_device);
        }
        auto source = locate(task, from);
        if (!source) return fail(source.error());
        if (!source->exists || source->path.is_root()) return fail(DosError::file_not_found);
        auto target = locate(task, to);
        if (!target) return fail(target.error());
        // A new name that folds to the old one finds the source itself, so renaming a file to its
        // own DOS name is refused too.
        if (target->exists || target->path.is_root()) return fail(DosError::access_denied);
        if (auto changeable = check_changeable(*source->drive); !changeable) return changeable;
        if (source->directory) {
            // Not into itself, and not from under a task that stands in it.
            if (source->path.contains(target->path)) return fail(DosError::access_denied);
            // Tasks in directories further down count as well: one standing in C:\A\B blocks the
            // renaming of C:\A, since its saved components would no longer lead anywhere.
            if (is_current_directory_of_any_task(source->path)) return fail(DosError::access_denied);
        } else if (auto unopened = check_open_only_through(task, source->host, held); !unopened) {
            return unopened;
        }
        if (auto fault = check_fault(FaultOp::rename); !fault) return fault;
        // Another process may make the target after the check above. RENAME_NOREPLACE then fails
        // with EEXIST, which becomes access_denied, the same answer as from the check.
        if (::renameat2(AT_FDCWD, source->host.c_str(), AT_FDCWD, target->host.c_str(), RENAME_NOREPLACE) != 0) {
            return fail(dos_error_from_errno(errno, DosError::path_not_found));
        }
        store_->moved(source->host, target->host);
        // The descriptor still leads to the file after the rename, but host_path is a name of its
        // own and must be changed with it.
        if (held) open_file(task, *held)->host_path = target->host;
        return {};
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::replace_file(TaskDosState& task, std::string_view source_text,
                                             std::string_view target_text) {
    return noted(task, replace_entry(task, source_text, target_text, ReplaceWhen::always, std::nullopt));
}

Status<DosError> DosFileSystem::replace_existing_file(TaskDosState& task, std::string_view source_text,
                                                      std::string_view target_text,
                                                      std::optional<std::uint16_t> held) {
    return noted(task, replace_entry(task, source_text, target_text, ReplaceWhen::target_exists, held));
}

// Gives the source's file the target's name; an old target goes. With ReplaceWhen::always the
// target may be missing, with target_exists it must be there up to the moment of the swap. held is
// a handle to the target; the source must not be open at all.
Status<DosError> DosFileSystem::replace_entry(TaskDosState& task, std::string_view source_text,
                                              std::string_view target_text, ReplaceWhen when,
                                              std::optional<std::uint16_t> held) {
    const bool only_existing = when == ReplaceWhen::target_exists;
    auto source_path = parse(task, source_text, PathUse::name);
    auto target_path = parse(task, target_text, PathUse::name);
    if (source_path && target_path && source_path->drive != target_path->drive) {
        return fail(DosError::not_same_device);
    }
    auto source = locate(task, source_text);
    if (!source) return fail(source.error());
    if (!source->exists) return fail(DosError::file_not_found);
    if (source->directory) return fail(DosError::access_denied);
    auto target = locate(task, target_text);
    if (!target) return fail(target.error());
    if (target->directory) return fail(DosError::access_denied);
    if (only_existing && !target->exists) return fail(DosError::file_not_found);
    // Source and target may be two DOS spellings of one entry. Going on would be fatal in the
    // swapping case: the names would be exchanged with no effect and the unlink after it would
    // delete the only file.
    if (target->host == source->host) return {};
    if (auto changeable = check_changeable(*source->drive); !changeable) return changeable;
    if (target->exists) {
        auto info = describe(target->host);
        if (info && (info->attributes & attribute::read_only)) return fail(DosError::access_denied);
        if (auto unopened = check_open_only_through(task, target->host, held); !unopened) return unopened;
    }
    if (open_anywhere(source->host)) return fail(DosError::sharing_violation);
    if (auto fault = check_fault(FaultOp::rename); !fault) return fault;
    // A plain rename replaces the target in one step, so other processes find either the old or
    // the new file under that name.
    if (!only_existing) {
        if (::rename(source->host.c_str(), target->host.c_str()) != 0) return fail(dos_error_from_errno(errno));
        store_->moved(source->host, target->host);
        usage_changed(*source->drive, 0);
        return {};
    }
    // Swapping the two names fails when the target has gone meanwhile (another
    // process deleted or renamed it), so a target that was moved away is never
    // put back; the source's name then holds the old target, which goes.
    if (::renameat2(AT_FDCWD, source->host.c_str(), AT_FDCWD, target->host.c_str(), RENAME_EXCHANGE) != 0) {
        return fail(dos_error_from_errno(errno));
    }
    // After the swap the target's name leads to the new file and the source's name to the old one.
    // The record follows the new file before the old target is unlinked.
    store_->moved(source->host, target->host);
    ::unlink(source->host.c_str()); // the old target; left as a stray file should this fail
    usage_changed(*source->drive, 0);
    return {};
}

Result<std::uint8_t, DosError> DosFileSystem::get_attributes(TaskDosState& task, std::string_view text) {
    auto run = [&]() -> Result<std::uint8_t, DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        // DOS has no directory entry for a root, hence no attributes.
        if (where->path.is_root() || !where->exists) return fail(DosError::file_not_found);
        auto info = describe(where->host);
        // The entry can go between locate and describe; the caller gets the same error as for one
        // that was never there.
        if (!info) return fail(DosError::file_not_found);
        return info->attributes;
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::set_attributes(TaskDosState& task, std::string_view text,
                                               std::uint8_t attributes) {
    auto run = [&]() -> Status<DosError> {
        auto where = locate(task, text);
        if (!where) return fail(where.error());
        if (where->path.is_root() || !where->exists) return fail(DosError::file_not_found);
        // Whatever remains after taking out the changeable bits and the directory bit cannot be
        // set by this call.
        if (attributes & ~attribute::changeable & ~attribute::directory) return fail(DosError::access_denied);
        // get_attributes reports the directory bit for a directory, so passing it back is accepted
        // there, but it cannot turn a file into a directory.
        if ((attributes & attribute::directory) && !where->directory) return fail(DosError::access_denied);
        if (auto changeable = check_changeable(*where->drive); !changeable) return changeable;
        // There is no held handle here: even the task's own open of the file refuses the change.
        if (!where->directory && open_anywhere(where->host)) return fail(DosError::sharing_violation);
        if (auto fault = check_fault(FaultOp::set_attributes); !fault) return fault;
        std::uint8_t kept = attributes & attribute::changeable;
        // Neither archive nor the directory bit is recorded for a directory; describe_at leaves
        // out the one and adds the other itself.
        if (where->directory) kept &= ~attribute::archive;
        return store_attributes(where->host, kept, where->directory);
    };
    return noted(task, run());
}

} // namespace winsys::dos
