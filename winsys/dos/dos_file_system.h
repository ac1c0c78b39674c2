// The machine's DOS file system: the drive map over host folders, with names,
// attributes, sharing, dates and disk space as DOS has them. One per machine;
// the per-task state (current drive and directories, handles, last error)
// lives in TaskDosState. Every call leaves its DOS extended error in the
// task's state when it fails.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "winsys/dos/attribute_store.h"
#include "winsys/dos/dos_path.h"
#include "winsys/dos/dos_types.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/base/context/result.h"
#include "winsys/base/faults/fault_injector.h"

namespace winsys {
class MachineClock;
}

namespace winsys::dos {

struct TaskDosState;
struct OpenFile;
struct FindState;

// The open mode byte of 3Dh: access in bits 0-2, sharing in bits 4-6.
struct OpenMode {
    Access access = Access::read_write;
    ShareMode share = ShareMode::compatibility;
};
Result<OpenMode, DosError> decode_open_mode(std::uint8_t mode);

class DosFileSystem {
  public:
    DosFileSystem(std::vector<DriveConfig> drives, const MachineClock& clock,
                  std::filesystem::path machine_folder, FaultInjector* faults,
                  AttributeStoreChoice store = AttributeStoreChoice::automatic);
    ~DosFileSystem();
    DosFileSystem(const DosFileSystem&) = delete;
    DosFileSystem& operator=(const DosFileSystem&) = delete;

    AttributeStoreKind attribute_store() const { return store_->kind(); }

    // Resolves a DOS path (OEM bytes; drive optional; relative to the task's
    // current drive and directory) to the host path of the named entry, which
    // need not exist yet (its parent must). Fails with the error DOS gives:
    // invalid_drive, path_not_found, file_not_found, not_ready ...
    Result<std::filesystem::path, DosError> resolve_host_path(std::string_view dos_path,
                                                              const TaskDosState& task) const;
    // The normalised full DOS path ("C:\DIR\NAME.EXT"); the entry need not exist.
    Result<std::string, DosError> full_path(std::string_view dos_path, const TaskDosState& task) const;

    // Drives. `drive` counts from 0 = A in select_disk/current_disk/drive_type,
    // and from 1 = A with 0 = current in current_directory/disk_free (as DOS).
    Status<DosError> select_disk(TaskDosState& task, int drive);
    int current_disk(const TaskDosState& task) const;
    std::optional<DriveType> drive_type(int drive) const;
    // A removable drive's medium changes (disk taken out, write tab moved).
    void set_removable_state(char letter, bool write_protected, bool not_ready);

    // Directories.
    Result<std::string, DosError> current_directory(TaskDosState& task, int drive);
    Status<DosError> change_directory(TaskDosState& task, std::string_view path);
    Status<DosError> make_directory(TaskDosState& task, std::string_view path);
    Status<DosError> remove_directory(TaskDosState& task, std::string_view path);

    // Handles.
    // Creates (3Ch) or creates only when missing (5Bh). The handle is
    // read/write in compatibility mode unless `mode` asks otherwise (as the
    // extended open/create does).
    Result<std::uint16_t, DosError> create(TaskDosState& task, std::string_view path,
                                           std::uint8_t attributes, OpenMode mode = {});
    Result<std::uint16_t, DosError> create_new(TaskDosState& task, std::string_view path,
                                               std::uint8_t attributes, OpenMode mode = {});
    Result<std::uint16_t, DosError> open(TaskDosState& task, std::string_view path,
                                         std::uint8_t mode);
    Status<DosError> close(TaskDosState& task, std::uint16_t handle);
    Result<std::size_t, DosError> read(TaskDosState& task, std::uint16_t handle,
                                       std::span<std::uint8_t> buffer);
    // A short count means the disk is full; a count of 0 truncates the file
    // at the current position, as DOS does.
    Result<std::size_t, DosError> write(TaskDosState& task, std::uint16_t handle,
                                        std::span<const std::uint8_t> data);
    Result<std::uint32_t, DosError> seek(TaskDosState& task, std::uint16_t handle,
                                         std::int32_t offset, SeekOrigin origin);
    Result<FileStamp, DosError> get_file_time(TaskDosState& task, std::uint16_t handle);
    Status<DosError> set_file_time(TaskDosState& task, std::uint16_t handle, FileStamp stamp);
    // The C runtime's per-handle flags, kept with the handle.
    OpenFile* open_file(TaskDosState& task, std::uint16_t handle);

    // Region locks (5Ch): `length` bytes from `offset` locked against every
    // other handle, of this process or another; 33 when another handle holds
    // any of them. They are dropped with the handle, and with a process that
    // dies. Unlike DOS, reads and writes are not checked against them: they
    // serve as claims between cooperating programs (lock past the end of the
    // file for a claim that never meets the data).
    Status<DosError> lock_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                 std::uint32_t length);
    Status<DosError> unlock_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                   std::uint32_t length);

    // Entries. With `held`, a handle of the caller's task open on the file
    // does not count as the file being open (others still do), and the call
    // fails with 2 when the file at the name is no longer the held one: a
    // program can delete or rename a file it has kept others from taking
    // meanwhile (the handle then goes with the file to its new name).
    Status<DosError> remove_file(TaskDosState& task, std::string_view path,
                                 std::optional<std::uint16_t> held = std::nullopt);
    Status<DosError> rename(TaskDosState& task, std::string_view from, std::string_view to,
                            std::optional<std::uint16_t> held = std::nullopt);
    Result<std::uint8_t, DosError> get_attributes(TaskDosState& task, std::string_view path);
    Status<DosError> set_attributes(TaskDosState& task, std::string_view path,
                                    std::uint8_t attributes);
    // Beyond DOS: `target` replaced by `source` in one step (same drive).
    Status<DosError> replace_file(TaskDosState& task, std::string_view source,
                                  std::string_view target);
    // The same, but only while `target` exists: when another process removed
    // or renamed it, nothing changes and the call fails with 2. The check and
    // the replacement are one step on the host. With `held`, a handle of the
    // caller's task open on `target` (which keeps other writers out until the
    // replacement, so that nothing written meanwhile is lost) does not count
    // as the target being open; the handle stays open on the old file, now
    // without a name, until the caller closes it.
    Status<DosError> replace_existing_file(TaskDosState& task, std::string_view source,
                                           std::string_view target,
                                           std::optional<std::uint16_t> held = std::nullopt);

    // Searches.
    Status<DosError> find_first(TaskDosState& task, std::string_view pattern,
                                std::uint8_t attribute_mask, FindData& data);
    Status<DosError> find_next(TaskDosState& task, FindData& data);

    // Disks.
    Result<DiskFree, DosError> disk_free(TaskDosState& task, int drive);
    // A new empty file "~PRE1234.TMP" in the root of `letter` (0: the current
    // drive); `unique` nonzero only builds the name with that number.
    struct TempFile {
        std::string path; // "C:\~PRE1234.TMP"
        std::uint16_t unique = 0;
    };
    Result<TempFile, DosError> create_temp_file(TaskDosState& task, char letter,
                                                std::string_view prefix, std::uint16_t unique);

    DosError extended_error(const TaskDosState& task) const;

  private:
    friend struct TaskDosState;
    struct Drive;
    struct Located;

    void register_task(TaskDosState& task);
    void unregister_task(TaskDosState& task);

    const Drive* drive(char letter) const;
    Result<DosPath, DosError> parse(const TaskDosState& task, std::string_view text,
                                    PathUse use) const;
    Result<Located, DosError> locate(const TaskDosState& task, std::string_view text,
                                     PathUse use = PathUse::name) const;
    Result<std::filesystem::path, DosError> host_directory(const Drive& drive,
                                                           const DosPath& path) const;
    struct HostName;
    std::optional<HostName> host_entry(const Drive& drive, const std::filesystem::path& dir,
                                       std::string_view dos_name) const;
    // The entry's stat (following a link) when it is visible on the drive.
    std::optional<struct stat> visible(const Drive& drive, const std::filesystem::path& host) const;
    std::optional<Located> open_as_spelled(const Drive& drive, const DosPath& path, Access access) const;

    struct EntryInfo {
        bool directory = false;
        std::uint8_t attributes = 0;
        FileStamp stamp;
        std::uint64_t size = 0;
        dev_t device = 0;
        ino_t inode = 0;
    };
    std::optional<EntryInfo> describe(const std::filesystem::path& host) const;
    // `name` relative to the directory `at`; an empty name describes the
    // open entry `at` itself. `host` is the entry's host path.
    std::optional<EntryInfo> describe_at(int at, const char* name, const std::filesystem::path& host) const;
    Result<FindState, DosError> search(const Drive& drive, const DosPath& pattern,
                                       std::uint8_t attribute_mask) const;
    Status<DosError> store_attributes(const std::filesystem::path& host, std::uint8_t attributes,
                                      bool directory);
    enum class ReplaceWhen { always, target_exists };
    Status<DosError> replace_entry(TaskDosState& task, std::string_view source, std::string_view target,
                                   ReplaceWhen when, std::optional<std::uint16_t> held);
    bool is_current_directory_of_any_task(const DosPath& path) const;
    bool open_anywhere(const std::filesystem::path& host) const;
    Status<DosError> change_region(TaskDosState& task, std::uint16_t handle, std::uint32_t offset,
                                   std::uint32_t length, bool lock);
    // Sharing violation when the file is open anywhere but through `held`.
    Status<DosError> check_open_only_through(TaskDosState& task, const std::filesystem::path& host,
                                             std::optional<std::uint16_t> held);
    Status<DosError> check_fault(FaultOp op) const;
    Status<DosError> check_changeable(const Drive& drive) const;

    Result<std::uint16_t, DosError> make_file(TaskDosState& task, std::string_view path,
                                              std::uint8_t attributes, OpenMode mode, bool must_be_new);
    Result<std::uint16_t, DosError> install_handle(TaskDosState& task, OpenFile file);
    // Whether the name still names the file `where` opened, open as `fd`.
    bool still_named(const Located& where, int fd) const;
    Result<std::uint16_t, DosError> open_host(TaskDosState& task, Located& where,
                                              OpenMode mode, bool truncate, bool created);

    std::uint64_t drive_capacity(const Drive& drive) const;
    std::uint64_t drive_free(const Drive& drive, bool fresh) const;
    void usage_changed(const Drive& drive, std::int64_t delta) const;

    std::vector<std::unique_ptr<Drive>> drives_;
    const MachineClock& clock_;
    std::filesystem::path machine_folder_;
    FaultInjector* faults_;
    std::unique_ptr<AttributeStore> store_;
    mutable ShareTable share_;

    mutable std::mutex tasks_mutex_;
    std::vector<TaskDosState*> tasks_;
};

} // namespace winsys::dos
