// File handles: create, create new, open, read, write, seek, close, and the
// date and time of an open file (3Ch, 5Bh, 3Dh, 3Eh-42h, 57h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "winsys/dos/dos_file_system.h"
#include "winsys/dos/dos_stamp.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/dos/sharing/compat_holds.h"
#include "winsys/base/clock/machine_clock.h"

namespace winsys::dos {

namespace {

// Gives a task numbered handles and carries reads, writes, seeks and file times through them to
// host descriptors. Both creating calls and open end in open_host, which opens the host file,
// makes the sharing claim and has install_handle put the OpenFile into task.handles, where the
// later calls find it by number. Truncations and writes report the change in file size to
// usage_changed for the drive's space accounting. The written and stamp_set fields, gathered while
// the handle is open, decide which modification time close leaves on the file.
bool writes(Access access) { return access != Access::read; }

} // namespace

// The pointer leads into task.handles itself, so it must not be used once the handle has been
// closed. An unknown number gives nullptr.
OpenFile* DosFileSystem::open_file(TaskDosState& task, std::uint16_t handle) {
    auto found = task.handles.find(handle);
    return found == task.handles.end() ? nullptr : &found->second;
}

// Hands out the lowest free number. On failure the file, taken by value, is destroyed here along
// with its descriptor and claim.
Result<std::uint16_t, DosError> DosFileSystem::install_handle(TaskDosState& task, OpenFile file) {
    std::uint16_t handle = kFirstFileHandle;
    // Relies on the handles being walked in ascending order: the first number that differs from
    // the expected one marks a gap. With the first, second and fourth numbers in use, the walk
    // stops at the fourth and the third is given out.
    for (const auto& [used, unused] : task.handles) {
        if (used != handle) break;
        ++handle;
    }
    if (handle >= kMaxFileHandles) return fail(DosError::too_many_open_files);
    task.handles.emplace(handle, std::move(file));
    return handle;
}

// `created` means the file must come into being here, `truncate` that an existing one is emptied.
// `where` may arrive with a descriptor already open, which the first attempt then uses. When the
// claim or the handle is refused, a file created here is removed again.
Result<std::uint16_t, DosError> DosFileSystem::open_host(TaskDosState& task, Located& where,
                                                         OpenMode mode, bool truncate, bool created) {
    // Another process may replace the file (an atomic save) between the host
    // open and the claim: the claim then holds a file without a name, and
    // what is written through it is lost. Such an open is made again.
    constexpr int kReopenTries = 20;
    OpenFile file;
    for (int attempt = 1;; ++attempt) {
        if (!where.fd.valid()) {
            // O_EXCL turns a file that appeared under the name since it was looked up into an
            // error, reported below as file_exists, instead of opening someone else's file as new.
            // O_NOCTTY keeps a terminal device from becoming the process's controlling terminal.
            const int extra = O_CLOEXEC | O_NOCTTY | (created ? O_CREAT | O_EXCL | O_NOFOLLOW : 0);
            const ClaimableFd opened = open_claimable(
                [&](int flags) { return ::open(where.host.c_str(), flags | extra, 0666); }, mode.access);
            where.fd.reset(opened.fd);
            where.readable = opened.readable;
        }
        if (!where.fd.valid()) {
            if (created && errno == EEXIST) return fail(DosError::file_exists);
            return fail(dos_error_from_errno(errno));
        }
        bool read_only = false;
        if (!created) {
            // The empty name asks about the open descriptor, so the answer belongs to the file
            // actually opened even if the name has since passed to another.
            if (!where.info) where.info = describe_at(where.fd.get(), "", where.host);
            read_only = where.info && (where.info->attributes & attribute::read_only);
        }
        // The claim lives on the handle's own description (the handle closes
        // its descriptor right after the claim ends).
        std::optional<FileId> id;
        if (where.info) id = FileId{where.info->device, where.info->inode};
        auto claim = share_.claim_open_file(where.fd.get(), where.readable, id, task.owner, mode.access, mode.share,
                                            read_only);
        if (!claim) {
            if (created) ::unlink(where.host.c_str());
            return fail(claim.error());
        }
        file.claim = std::move(*claim);
        file.fd = std::move(where.fd);
        // A file just made with O_EXCL skips the check. An existing one must still bear its name
        // now that the claim is in place; otherwise the loop starts over, and the last try ends in
        // a sharing violation.
        if (created || still_named(where, file.fd.get())) break;
        if (attempt == kReopenTries) return fail(DosError::sharing_violation);
        // The claim goes before the descriptor it lives on. The old info has to go too: it holds
        // the device and inode of the replaced file, and the next claim would be made under that
        // identity.
        file.claim = ShareClaim{};
        file.fd.reset();
        where.info.reset();
        where.relative.clear();
    }
    // Emptying waits until the claim is granted and the name confirmed, so an open refused for
    // sharing leaves the contents alone.
    if (truncate) {
        struct stat before {};
        ::fstat(file.fd.get(), &before);
        if (::ftruncate(file.fd.get(), 0) != 0) return fail(dos_error_from_errno(errno));
        // The size from before the cut is given back to the drive: a file of 3000 bytes reports
        // -3000.
        usage_changed(*where.drive, -static_cast<std::int64_t>(before.st_size));
    }
    file.access = mode.access;
    file.drive = where.path.drive;
    file.host_path = where.host;
    // Counts as written even if no data follows, so close stamps a new or emptied file with the
    // machine's time.
    file.written = created || truncate;
    auto handle = install_handle(task, std::move(file));
    if (!handle && created) ::unlink(where.host.c_str());
    return handle;
}

// Shared by create and create_new. The refusals come before open_host, so up to there nothing on
// the host has changed.
Result<std::uint16_t, DosError> DosFileSystem::make_file(TaskDosState& task, std::string_view text,
                                                         std::uint8_t attributes, OpenMode mode,
                                                         bool must_be_new) {
    auto where = locate(task, text);
    if (!where) return fail(where.error());
    if (attributes & (attribute::directory | attribute::volume)) return fail(DosError::access_denied);
    // Tested before the directory check, so create_new on an existing directory reports
    // file_exists while create reports access_denied.
    if (where->exists && must_be_new) return fail(DosError::file_exists);
    if (where->directory) return fail(DosError::access_denied);
    if (auto changeable = check_changeable(*where->drive); !changeable) return fail(changeable.error());
    if (where->exists) {
        auto info = describe(where->host);
        if (info && (info->attributes & attribute::read_only)) return fail(DosError::access_denied);
    }
    if (auto fault = check_fault(FaultOp::create); !fault) return fail(fault.error());

    // Exactly one of the last two arguments is true: an existing file is truncated, a missing one
    // created.
    auto handle = open_host(task, *where, mode, where->exists, !where->exists);
    if (!handle) return handle;
    // New and rewritten files get the archive bit beside what was asked.
    const EntryRecord record{static_cast<std::uint8_t>((attributes & attribute::changeable) | attribute::archive),
                             std::nullopt};
    // The attributes go on after the open, so a file created read-only can still be written
    // through this handle when its mode allows writing.
    if (where->exists ? !store_->write(where->host, record) : !store_->write_new_file(where->host, record)) {
        // Erasing the entry ends the claim and closes the descriptor without the stamping that
        // close does.
        task.handles.erase(*handle);
        if (!where->exists) ::unlink(where->host.c_str());
        return fail(DosError::access_denied);
    }
    return handle;
}

Result<std::uint16_t, DosError> DosFileSystem::create(TaskDosState& task, std::string_view path,
                                                      std::uint8_t attributes, OpenMode mode) {
    return noted(task, make_file(task, path, attributes, mode, false));
}

Result<std::uint16_t, DosError> DosFileSystem::create_new(TaskDosState& task, std::string_view path,
                                                          std::uint8_t attributes, OpenMode mode) {
    return noted(task, make_file(task, path, attributes, mode, true));
}

Result<std::uint16_t, DosError> DosFileSystem::open(TaskDosState& task, std::string_view text,
                                                    std::uint8_t mode_byte) {
    auto run = [&]() -> Result<std::uint16_t, DosError> {
        auto mode = decode_open_mode(mode_byte);
        if (!mode) return fail(mode.error());
        auto path = parse(task, text, PathUse::name);
        if (!path) return fail(path.error());
        // Most names are spelled as the layer makes them: one call opens those.
        auto fast = open_as_spelled(*drive(path->drive), *path, mode->access);
        // When the quick attempt yields nothing, locate resolves the name in full from the
        // original text.
        auto where = fast ? Result<Located, DosError>(std::move(*fast)) : locate(task, text);
        if (!where) return fail(where.error());
        if (!where->exists) return fail(DosError::file_not_found);
        if (where->directory) return fail(DosError::access_denied);
        // Opening for reading skips these checks, so read-only files and drives that refuse
        // changes can still be read.
        if (writes(mode->access)) {
            if (!where->info) where->info = describe(where->host);
            const auto& info = where->info;
            if (info && (info->attributes & attribute::read_only)) return fail(DosError::access_denied);
            if (auto changeable = check_changeable(*where->drive); !changeable) return fail(changeable.error());
        }
        if (auto fault = check_fault(FaultOp::open); !fault) return fail(fault.error());
        return open_host(task, *where, *mode, false, false);
    };
    return noted(task, run());
}

Status<DosError> DosFileSystem::close(TaskDosState& task, std::uint16_t handle) {
    auto found = task.handles.find(handle);
    if (found == task.handles.end()) return noted(task, Status<DosError>(fail(DosError::invalid_handle)));
    OpenFile& file = found->second;
    // A time set by the program wins over the clock. A handle that neither wrote nor set a time
    // leaves the file's date as it was.
    if (file.written || file.stamp_set) {
        // What was written through the layer carries the machine's time.
        std::time_t stamp = file.stamp_set ? *file.stamp_set : clock_.host_now();
        // UTIME_OMIT leaves the access time alone. This must come before the erase, which closes
        // the descriptor.
        const timespec times[2] = {{0, UTIME_OMIT}, {stamp, 0}};
        ::futimens(file.fd.get(), times);
    }
    task.handles.erase(found);
    return {};
}

Result<std::size_t, DosError> DosFileSystem::read(TaskDosState& task, std::uint16_t handle,
                                                  std::span<std::uint8_t> buffer) {
    auto run = [&]() -> Result<std::size_t, DosError> {
        OpenFile* file = open_file(task, handle);
        if (file == nullptr) return fail(DosError::invalid_handle);
        if (file->access == Access::write) return fail(DosError::access_denied);
        // Asked on every read, since the disk can be taken out while the handle is open.
        if (drive(file->drive)->not_ready) return fail(DosError::not_ready);
        std::size_t total = 0;
        // With 100 bytes asked and 40 left in the file, the host gives 40 and the loop ends; the
        // next call returns 0, which is how the end of the file shows. An interrupted read is made
        // again.
        while (total < buffer.size()) {
            const std::size_t asked = buffer.size() - total;
            ssize_t got = ::read(file->fd.get(), buffer.data() + total, asked);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return fail(dos_error_from_errno(errno));
            total += static_cast<std::size_t>(got);
            // Short from a file: its end (asking again would only say so).
            if (static_cast<std::size_t>(got) < asked) break;
        }
        return total;
    };
    return noted(task, run());
}

Result<std::size_t, DosError> DosFileSystem::write(TaskDosState& task, std::uint16_t handle,
                                                   std::span<const std::uint8_t> data) {
    auto run = [&]() -> Result<std::size_t, DosError> {
        OpenFile* file = open_file(task, handle);
        if (file == nullptr) return fail(DosError::invalid_handle);
        if (file->access == Access::read) return fail(DosError::access_denied);
        const Drive& target = *drive(file->drive);
        if (target.not_ready) return fail(DosError::not_ready);
        if (auto changeable = check_changeable(target); !changeable) return fail(changeable.error());
        std::size_t wanted = data.size();
        if (faults_ != nullptr) {
            if (auto fault = faults_->check(FaultOp::write)) {
                // A short-write fault caps the count and is not an error: 512 bytes with a cap of
                // 100 store 100, and the program sees the short count.
                if (fault->action != FaultAction::short_write) return fail(static_cast<DosError>(fault->error));
                wanted = std::min(wanted, fault->short_bytes);
                // Without this return, a cap of 0 would run on through the space accounting with
                // nothing to store. A program's own empty write passes on, since it sets the
                // file's end.
                if (wanted == 0 && !data.empty()) return std::size_t{0};
            }
        }
        int fd = file->fd.get();
        // Where the write lands and the file's size matter only to a write
        // that sets the end, and to a drive with a size limit.
        const bool limited = target.config.limit_kb.has_value();
        off_t position = 0;
        struct stat info {};
        if (limited || data.empty()) {
            position = ::lseek(fd, 0, SEEK_CUR);
            if (position < 0 || ::fstat(fd, &info) != 0) return fail(dos_error_from_errno(errno));
        }
        file->written = true;
        if (data.empty()) {
            // A write of nothing sets the end of the file here.
            if (::ftruncate(fd, position) != 0) return fail(dos_error_from_errno(errno));
            // A position of 100 in a 1000-byte file reports -900; a position of 1500 extends the
            // file and reports 500.
            usage_changed(target, static_cast<std::int64_t>(position) - info.st_size);
            return std::size_t{0};
        }
        // The file's size after `count` bytes are stored at the position. Writing inside the file
        // does not grow it, hence the larger of the two.
        auto end_of = [&](std::size_t count) {
            return std::max<std::uint64_t>(static_cast<std::uint64_t>(info.st_size),
                                            static_cast<std::uint64_t>(position) + count);
        };
        if (limited) {
            std::uint64_t growth = end_of(wanted) - static_cast<std::uint64_t>(info.st_size);
            std::uint64_t room = drive_free(target, false);
            // A fresh figure is asked for only when the first one says the data does not fit.
            if (growth > room) room = drive_free(target, true);
            if (growth > room) {
                // Store what fits: up to the file's end plus the room left.
                std::uint64_t limit_end = static_cast<std::uint64_t>(info.st_size) + room;
                // Size 1000, position 900, room 200 and 500 bytes wanted: growth is 400, the end
                // may reach 1200, so 300 are written. From position 1300 nothing fits, and the
                // comparison keeps the unsigned subtraction from wrapping.
                wanted = limit_end > static_cast<std::uint64_t>(position)
                             ? static_cast<std::size_t>(std::min<std::uint64_t>(wanted, limit_end - position))
                             : 0;
            }
        }
        std::size_t total = 0;
        // The host may take part of the data, so the rest is offered again. A full host disk ends
        // the loop without an error, leaving the same short count as a full DOS drive.
        while (total < wanted) {
            ssize_t put = ::write(fd, data.data() + total, wanted - total);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0 && (errno == ENOSPC || errno == EDQUOT)) break; // the short count tells
            if (put < 0) return fail(dos_error_from_errno(errno));
            total += static_cast<std::size_t>(put);
        }
        // Counts what was stored, not what was wanted: 300 bytes at position 900 of a 1000-byte
        // file report 200.
        usage_changed(target, static_cast<std::int64_t>(end_of(total)) - info.st_size);
        return total;
    };
    return noted(task, run());
}

Result<std::uint32_t, DosError> DosFileSystem::seek(TaskDosState& task, std::uint16_t handle,
                                                    std::int32_t offset, SeekOrigin origin) {
    auto run = [&]() -> Result<std::uint32_t, DosError> {
        OpenFile* file = open_file(task, handle);
        if (file == nullptr) return fail(DosError::invalid_handle);
        int whence = origin == SeekOrigin::begin ? SEEK_SET : origin == SeekOrigin::current ? SEEK_CUR : SEEK_END;
        // Any origin past the third was mapped to SEEK_END above, so it has to be refused before
        // whence is used.
        if (static_cast<unsigned>(origin) > 2) return fail(DosError::invalid_function);
        // Reads the position without moving it, so a seek refused below leaves the handle where it
        // was.
        off_t now = ::lseek(file->fd.get(), 0, SEEK_CUR);
        off_t base = whence == SEEK_SET ? 0 : now;
        if (whence == SEEK_END) {
            struct stat info {};
            ::fstat(file->fd.get(), &info);
            base = info.st_size;
        }
        off_t target = base + offset;
        // The result must fit the 32-bit position returned: from 100, an offset of -150 gives -50
        // and is refused. A target past the end of the file is allowed and does not lengthen it by
        // itself.
        if (target < 0 || target > 0xFFFFFFFFLL) return fail(DosError::invalid_parameter);
        if (::lseek(file->fd.get(), target, SEEK_SET) < 0) return fail(dos_error_from_errno(errno));
        return static_cast<std::uint32_t>(target);
    };
    return noted(task, run());
}

Result<FileStamp, DosError> DosFileSystem::get_file_time(TaskDosState& task, std::uint16_t handle) {
    OpenFile* file = open_file(task, handle);
    if (file == nullptr) return noted(task, Result<FileStamp, DosError>(fail(DosError::invalid_handle)));
    // The time the program set takes precedence, because writes made since then have moved the
    // host's own.
    if (file->stamp_set) return stamp_from_host(*file->stamp_set);
    struct stat info {};
    ::fstat(file->fd.get(), &info);
    return stamp_from_host(info.st_mtime);
}

Status<DosError> DosFileSystem::set_file_time(TaskDosState& task, std::uint16_t handle, FileStamp stamp) {
    auto run = [&]() -> Status<DosError> {
        OpenFile* file = open_file(task, handle);
        if (file == nullptr) return fail(DosError::invalid_handle);
        if (auto changeable = check_changeable(*drive(file->drive)); !changeable) return changeable;
        if (auto fault = check_fault(FaultOp::set_attributes); !fault) return fault;
        // Kept with the handle as well as put on the file at once: later writes change the host's
        // time, and close then restores this one.
        file->stamp_set = host_from_stamp(stamp);
        const timespec times[2] = {{0, UTIME_OMIT}, {*file->stamp_set, 0}};
        ::futimens(file->fd.get(), times);
        return {};
    };
    return noted(task, run());
}

} // namespace winsys::dos
