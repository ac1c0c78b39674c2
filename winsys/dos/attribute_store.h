// Where a DOS entry's attributes (and a directory's creation stamp) live on
// the host: the user.DOSATTRIB extended attribute of the entry itself, or,
// where the host file system has no user extended attributes, a side record
// in the machine folder keyed by host path.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "winsys/dos/dos_types.h"

namespace winsys::dos {

struct EntryRecord {
    std::uint8_t attributes = 0;
    std::optional<std::time_t> created; // directories made through the layer
    bool operator==(const EntryRecord&) const = default;
};
// What a regular file without a record has.
inline constexpr EntryRecord kFileDefault{attribute::archive, std::nullopt};

// What one stat of an entry (following links) tells the store.
struct HostStat {
    mode_t mode = 0;
    timespec changed{};  // status change (ctime)
    timespec modified{}; // content change (mtime)
    dev_t device = 0;    // 0: not known
    ino_t inode = 0;
};
HostStat host_stat_of(const struct statx& info);

// Whether a host entry may carry an extended-attribute record. A regular
// file with attributes other than the default (archive) is marked with the
// sticky bit, which Linux ignores on files, so that most files need no read
// of the attribute. A file without the mark is still read when its status
// changed after its content (ctime is not mtime): a host program that set
// the attribute, or changed the mode and so dropped the mark, is seen then.
// Directories are always read.
bool may_carry_record(const HostStat& stat);
inline constexpr mode_t kRecordMark = S_ISVTX;

class AttributeStore {
  public:
    virtual ~AttributeStore() = default;
    virtual AttributeStoreKind kind() const = 0;
    // `stat` is the entry's, `fd` an open descriptor of it or -1.
    virtual std::optional<EntryRecord> read(const std::filesystem::path& host, const HostStat& stat,
                                            int fd = -1) const = 0;
    // Stats the entry first.
    std::optional<EntryRecord> read(const std::filesystem::path& host) const;
    // A regular file whose record is the default (archive) keeps none.
    virtual bool write(const std::filesystem::path& host, const EntryRecord& record) = 0;
    // The same for a regular file just made, which carries nothing yet.
    virtual bool write_new_file(const std::filesystem::path& host, const EntryRecord& record) {
        return write(host, record);
    }
    // The entry is gone / has moved (a side record follows it; an extended
    // attribute travels with the file by itself).
    virtual void forget(const std::filesystem::path& host) = 0;
    virtual void moved(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

// Whether `folder`'s file system keeps user extended attributes.
bool supports_user_xattrs(const std::filesystem::path& folder);

// Records read from files are kept, by device, inode and change time, and
// served again while the change time is the same: any change of the record
// (or of the mode, which carries the mark) changes that time. A record is
// kept only when its change time was more than a second old when read (two
// on file systems that keep whole seconds), since a change within the same
// tick of the file clock could leave the time as it was.
std::unique_ptr<AttributeStore> make_xattr_store();
// The record file is loaded now and rewritten (atomically) on each change.
std::unique_ptr<AttributeStore> make_side_record_store(std::filesystem::path record_file);

// The text form kept in either store: two hex digits, then the creation time.
std::string format_entry_record(const EntryRecord& record);
std::optional<EntryRecord> parse_entry_record(std::string_view text);

} // namespace winsys::dos
