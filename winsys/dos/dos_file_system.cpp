// The drive map, name resolution against the host, and what the calls share.
#include "winsys/dos/dos_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

#include "winsys/dos/dos_name.h"
#include "winsys/dos/dos_stamp.h"
#include "winsys/dos/file_system_internals.h"
#include "winsys/dos/task_dos_state.h"
#include "winsys/base/charset/code_pages.h"
#include "winsys/base/clock/machine_clock.h"

namespace winsys::dos {

namespace {

// Keeps the drive map and turns DOS paths into host paths. parse checks the drive; locate then
// walks from the drive's root one component at a time, with host_entry finding each host spelling
// and visible hiding links that lead out of the root. lies_within decides that by whole
// components, so /a/bc is not inside /a/b. open_as_spelled tries a single host open instead and
// gives nothing when the walk must decide. describe_at joins the host's data with the record in
// store_, and tasks_mutex_ guards the list of tasks.
bool lies_within(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto [root_end, unused] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return root_end == root.end();
}

// One store serves all drives, so a single root without user xattrs puts the records of every
// drive into the side file. Any choice but automatic uses the side file as well.
std::unique_ptr<AttributeStore> choose_store(const std::vector<DriveConfig>& drives,
                                             const std::filesystem::path& machine_folder,
                                             AttributeStoreChoice choice) {
    bool xattrs = choice == AttributeStoreChoice::automatic &&
                  std::all_of(drives.begin(), drives.end(), [](const DriveConfig& drive) {
                      return supports_user_xattrs(drive.host_root);
                  });
    if (xattrs) return make_xattr_store();
    return make_side_record_store(machine_folder / "DOSATTR.REC");
}

} // namespace

// Maps a host error to a DOS one. not_found lets the caller say what ENOENT means: for mkdir it
// can only be a missing parent, so a path error is passed in.
DosError dos_error_from_errno(int error, DosError not_found) {
    switch (error) {
    case ENOENT: return not_found;
    case ENOTDIR: return DosError::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
    case ELOOP:
    // These all mean that the host refused the entry as it stands, such as ENOTEMPTY from rmdir or
    // EEXIST from a rename that must not replace.
    case EINVAL: return DosError::access_denied;
    case EMFILE:
    case ENFILE: return DosError::too_many_open_files;
    case ENOMEM: return DosError::insufficient_memory;
    case EXDEV: return DosError::not_same_device;
    case EROFS: return DosError::write_protect;
    case EBUSY:
    case ETXTBSY: return DosError::sharing_violation;
    case ENOSPC:
    case EDQUOT: return DosError::handle_disk_full;
    case ENAMETOOLONG: return DosError::path_not_found;
    default: return DosError::general_failure;
    }
}

std::string host_name_of(std::string_view dos_name) { return charset::oem_to_utf8(dos_name); }

Result<OpenMode, DosError> decode_open_mode(std::uint8_t mode) {
    // 42h splits into access 2 and share 4. Bits 3 and 7 are ignored, so C2h decodes the same. The
    // casts below rely on the enumerators having these numbers.
    unsigned access = mode & 0x07;
    unsigned share = (mode >> 4) & 0x07;
    if (access > 2 || share > 4) return fail(DosError::invalid_access);
    return OpenMode{static_cast<Access>(access), static_cast<ShareMode>(share)};
}

DosFileSystem::DosFileSystem(std::vector<DriveConfig> drives, const MachineClock& clock,
                             std::filesystem::path machine_folder, FaultInjector* faults,
                             AttributeStoreChoice store)
    : clock_(clock),
      machine_folder_(std::move(machine_folder)),
      faults_(faults),
      store_(choose_store(drives, machine_folder_, store)) {
    // choose_store has already read the drives in the initialiser list; this loop moves each
    // config away and leaves nothing usable behind.
    for (DriveConfig& config : drives) {
        if (config.letter >= 'a' && config.letter <= 'z') config.letter = static_cast<char>(config.letter - 'a' + 'A');
        // A bad letter, or one already taken, is skipped without an error, so the first config for
        // a letter wins.
        if (config.letter < 'A' || config.letter > 'Z' || drive(config.letter) != nullptr) continue;
        auto entry = std::make_unique<Drive>();
        std::error_code error;
        // visible compares the canonical destination of a link with this root. A root that itself
        // went through a link would make links that stay inside look as if they left.
        entry->root = std::filesystem::canonical(config.host_root, error);
        if (error) entry->root = config.host_root.lexically_normal();
        bool removable = config.type == DriveType::removable;
        entry->write_protected = removable && config.write_protected;
        entry->not_ready = removable && config.not_ready;
        // May fail, for instance when the root is missing. The drive is kept all the same, and
        // open_as_spelled then leaves every open to the walk.
        entry->root_fd.reset(::open(entry->root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        entry->config = std::move(config);
        drives_.push_back(std::move(entry));
    }
}

DosFileSystem::~DosFileSystem() = default;

void DosFileSystem::register_task(TaskDosState& task) {
    // With no drive C the task starts on the first configured drive; otherwise its drive is left
    // as it was.
    if (drive('C') == nullptr && !drives_.empty()) task.drive = drives_.front()->config.letter;
    std::lock_guard lock(tasks_mutex_);
    // Only the address is kept, so a task must be unregistered before it is destroyed.
    tasks_.push_back(&task);
}

void DosFileSystem::unregister_task(TaskDosState& task) {
    std::lock_guard lock(tasks_mutex_);
    std::erase(tasks_, &task);
}

bool DosFileSystem::is_current_directory_of_any_task(const DosPath& path) const {
    std::lock_guard lock(tasks_mutex_);
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const TaskDosState* task) {
        // Each task has a current directory on every drive, so a task working on C can still hold
        // a directory on D. Directories below the path count too.
        return path.contains(DosPath{path.drive, task->current_directory(path.drive)});
    });
}

const DosFileSystem::Drive* DosFileSystem::drive(char letter) const {
    for (const auto& entry : drives_) {
        // Compares upper-case letters only; callers convert first.
        if (entry->config.letter == letter) return entry.get();
    }
    return nullptr;
}

std::optional<DriveType> DosFileSystem::drive_type(int number) const {
    // Here 0 is A and 25 is Z, unlike in current_directory and disk_free, where 0 is the current
    // drive and 1 is A.
    if (number < 0 || number > 25) return std::nullopt;
    const Drive* found = drive(static_cast<char>('A' + number));
    if (found == nullptr) return std::nullopt;
    return found->config.type;
}

void DosFileSystem::set_removable_state(char letter, bool write_protected, bool not_ready) {
    const Drive* found = drive(letter);
    if (found == nullptr || found->config.type != DriveType::removable) return;
    found->write_protected = write_protected;
    found->not_ready = not_ready;
}

Status<DosError> DosFileSystem::select_disk(TaskDosState& task, int number) {
    // Only asks whether the drive exists. One that is not ready can be selected; parse reports
    // not_ready when a path on it is used.
    if (!drive_type(number)) return noted(task, Status<DosError>(fail(DosError::invalid_drive)));
    task.drive = static_cast<char>('A' + number);
    return {};
}

int DosFileSystem::current_disk(const TaskDosState& task) const { return task.drive - 'A'; }

DosError DosFileSystem::extended_error(const TaskDosState& task) const { return task.last_error; }

Status<DosError> DosFileSystem::check_fault(FaultOp op) const {
    if (faults_ == nullptr) return {};
    if (auto fault = faults_->check(op)) return fail(static_cast<DosError>(fault->error));
    return {};
}

Status<DosError> DosFileSystem::check_changeable(const Drive& target) const {
    if (target.write_protected) return fail(DosError::write_protect);
    return {};
}

Result<DosPath, DosError> DosFileSystem::parse(const TaskDosState& task, std::string_view text,
                                               PathUse use) const {
    auto path = parse_dos_path(text, task, use);
    if (!path) return path;
    // What passes here has a drive that exists, which locate relies on when it uses the drive
    // without another check.
    const Drive* target = drive(path->drive);
    if (target == nullptr) return fail(DosError::invalid_drive);
    if (target->not_ready) return fail(DosError::not_ready);
    return path;
}

// Tells what a host entry is to DOS, or nothing when DOS must not see it. An entry that is no link
// costs one lstat. For a link the data is that of its destination; a broken link, or one that
// leads out of the root, counts as missing.
std::optional<struct stat> DosFileSystem::visible(const Drive& target, const std::filesystem::path& host) const {
    struct stat info {};
    if (::lstat(host.c_str(), &info) != 0) return std::nullopt;
    if (!S_ISLNK(info.st_mode)) return info;
    std::error_code error;
    auto destination = std::filesystem::canonical(host, error);
    if (error || !lies_within(target.root, destination) || ::stat(host.c_str(), &info) != 0) return std::nullopt;
    return info;
}

std::optional<DosFileSystem::HostName> DosFileSystem::host_entry(const Drive& target,
                                                                 const std::filesystem::path& dir,
                                                                 std::string_view dos_name) const {
    // Fast path: the name as the layer makes it.
    std::string exact = host_name_of(dos_name);
    if (auto info = visible(target, dir / exact)) return HostName{std::move(exact), *info};

    // Otherwise any spelling that folds to the name; the smallest wins, as in
    // a directory listing.
    for (std::string& name : target.names.spellings(dir, dos_name, exact)) {
        if (auto info = visible(target, dir / name)) return HostName{std::move(name), *info};
    }
    return std::nullopt;
}

Result<std::filesystem::path, DosError> DosFileSystem::host_directory(const Drive& target,
                                                                      const DosPath& path) const {
    std::filesystem::path host = target.root;
    // Each step searches the directory found by the one before, in its host spelling: \GAMES\SAVE
    // can end at Games/save below the root. A path without components gives the root itself.
    for (const std::string& component : path.components) {
        auto entry = host_entry(target, host, component);
        if (!entry || !S_ISDIR(entry->info.st_mode)) return fail(DosError::path_not_found);
        host /= entry->name;
    }
    return host;
}

// A missing last component is no error: exists is false and host is the path a new entry would
// get, which make_directory and rename need. A missing directory on the way there does fail.
Result<DosFileSystem::Located, DosError> DosFileSystem::locate(const TaskDosState& task,
                                                               std::string_view text,
                                                               PathUse use) const {
    auto path = parse(task, text, use);
    if (!path) return fail(path.error());
    Located where;
    where.drive = drive(path->drive);
    where.path = std::move(*path);
    if (where.path.is_root()) {
        where.host = where.drive->root;
        where.exists = true;
        where.directory = true;
        return where;
    }
    auto dir = host_directory(*where.drive, where.path.parent());
    if (!dir) return fail(dir.error());
    const std::string& last = where.path.components.back();
    // A name with wildcards is a pattern, not an entry, so it is not looked up and exists stays
    // false.
    auto entry = has_wildcards(last) ? std::nullopt : host_entry(*where.drive, *dir, last);
    where.exists = entry.has_value();
    where.host = *dir / (entry ? entry->name : host_name_of(last));
    where.directory = entry && S_ISDIR(entry->info.st_mode);
    return where;
}

// Opens a file under the spelling the layer makes, without a walk. An empty result is not an error
// but means that locate has to be asked, for example because the host spells the name another way.
std::optional<DosFileSystem::Located> DosFileSystem::open_as_spelled(const Drive& target, const DosPath& path,
                                                                     Access access) const {
    if (!target.root_fd.valid() || path.is_root() || has_wildcards(path.components.back())) return std::nullopt;
    std::string relative;
    for (const std::string& component : path.components) {
        if (!relative.empty()) relative += '/';
        relative += host_name_of(component);
    }
    // Beneath the root: any link that leaves it (or that it cannot tell
    // stays inside, such as an absolute one) fails, and the full walk decides.
    const ClaimableFd opened = open_claimable(
        [&](int flags) {
            open_how how{};
            how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC | O_NOCTTY);
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
            return static_cast<int>(::syscall(SYS_openat2, target.root_fd.get(), relative.c_str(), &how, sizeof how));
        },
        access);
    // Every failure ends here alike, also that of a kernel without openat2, and the walk then
    // finds the proper error.
    if (opened.fd < 0) return std::nullopt;
    Located where;
    where.fd.reset(opened.fd);
    where.readable = opened.readable;
    where.host = target.root / relative;
    where.relative = std::move(relative);
    where.info = describe_at(opened.fd, "", where.host);
    // A directory opens as well, but only files are answered here.
    if (!where.info || where.info->directory) return std::nullopt;
    where.drive = &target;
    where.path = path;
    where.exists = true;
    return where;
}

Result<std::filesystem::path, DosError> DosFileSystem::resolve_host_path(
    std::string_view dos_path, const TaskDosState& task) const {
    auto where = locate(task, dos_path);
    if (!where) return fail(where.error());
    return where->host;
}

Result<std::string, DosError> DosFileSystem::full_path(std::string_view dos_path,
                                                       const TaskDosState& task) const {
    auto path = parse(task, dos_path, PathUse::name);
    if (!path) return fail(path.error());
    return path->text();
}

std::optional<DosFileSystem::EntryInfo> DosFileSystem::describe(
    const std::filesystem::path& host) const {
    return describe_at(AT_FDCWD, host.c_str(), host);
}

std::optional<DosFileSystem::EntryInfo> DosFileSystem::describe_at(int at, const char* name,
                                                                   const std::filesystem::path& host) const {
    // An empty name means the file open as `at` itself. The store is then given that descriptor,
    // otherwise -1, and has only the path to go by.
    const bool itself = *name == '\0';
    struct statx info {};
    if (::statx(at, name, itself ? AT_EMPTY_PATH : 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    EntryInfo entry;
    entry.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    entry.inode = info.stx_ino;
    entry.directory = S_ISDIR(info.stx_mode);
    entry.size = entry.directory ? 0 : info.stx_size;
    auto record = store_->read(host, host_stat_of(info), itself ? at : -1);
    if (entry.directory) {
        // A directory is dated by its making, not by the entries added to it.
        std::uint8_t kept = record ? record->attributes & (attribute::read_only | attribute::hidden |
                                                           attribute::system)
                                   : 0;
        entry.attributes = kept | attribute::directory;
        // The host's birth time where the file system reports it, else the time of last change. A
        // time recorded by make_directory goes before both.
        std::time_t made = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
        if (record && record->created) made = *record->created;
        entry.stamp = stamp_from_host(made);
    } else {
        // A file without a record counts as having just the archive bit; one with a record shows
        // what was stored, even if that is nothing.
        entry.attributes = record ? record->attributes & attribute::changeable : attribute::archive;
        entry.stamp = stamp_from_host(info.stx_mtime.tv_sec);
    }
    return entry;
}

Status<DosError> DosFileSystem::store_attributes(const std::filesystem::path& host,
                                                 std::uint8_t attributes, bool directory) {
    EntryRecord record;
    if (directory) {
        // The old record of a directory also holds its making time, which a record started afresh
        // would lose. For a file only the attributes matter.
        auto old = store_->read(host);
        if (old) record = *old;
    }
    record.attributes = attributes;
    if (!store_->write(host, record)) return fail(DosError::access_denied);
    return {};
}

// Tells whether the name still leads to the file that was opened, and not to another put in its
// place. Device and inode from the open are compared when known; otherwise fd is asked for them.
bool DosFileSystem::still_named(const Located& where, int fd) const {
    if (!where.info) return same_file(fd, where.host);
    // Relative to the drive's root when the open built that: no walk of the
    // root's own path.
    struct stat named {};
    const bool found = where.relative.empty() || !where.drive->root_fd.valid()
                           ? ::stat(where.host.c_str(), &named) == 0
                           : ::fstatat(where.drive->root_fd.get(), where.relative.c_str(), &named, 0) == 0;
    return found && named.st_dev == where.info->device && named.st_ino == where.info->inode;
}

// Device and inode together identify a file, so two hard links to it count as the same. When
// either side cannot be read the answer is false.
bool same_file(int fd, const std::filesystem::path& host) {
    struct stat open_one {};
    struct stat named {};
    if (::fstat(fd, &open_one) != 0 || ::stat(host.c_str(), &named) != 0) return false;
    return open_one.st_dev == named.st_dev && open_one.st_ino == named.st_ino;
}

bool DosFileSystem::open_anywhere(const std::filesystem::path& host) const {
    // The claims are asked about through a descriptor, so the file is opened briefly for that.
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer. A file that cannot be
    // opened for reading is answered with false.
    UniqueFd probe(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!probe.valid()) return false;
    return share_.is_open_anywhere(probe.get());
}

} // namespace winsys::dos
