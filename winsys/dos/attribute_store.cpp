#include "winsys/dos/attribute_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>

#include <time.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>

namespace winsys::dos {

namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";

class XattrStore final : public AttributeStore {
  public:
    AttributeStoreKind kind() const override { return AttributeStoreKind::extended_attributes; }
    using AttributeStore::read;

    std::optional<EntryRecord> read(const std::filesystem::path& host, const HostStat& stat,
                                    int fd) const override {
        if (!may_carry_record(stat)) return std::nullopt;
        const bool keyed = stat.inode != 0 && S_ISREG(stat.mode);
        if (keyed) {
            std::lock_guard lock(mutex_);
            auto found = kept_.find(FileKey{stat.device, stat.inode});
            if (found != kept_.end() && same_time(found->second.changed, stat.changed)) return found->second.record;
        }
        char buffer[64];
        ssize_t length = fd >= 0 ? ::fgetxattr(fd, kAttributeName, buffer, sizeof buffer)
                                 : ::getxattr(host.c_str(), kAttributeName, buffer, sizeof buffer);
        std::optional<EntryRecord> record;
        if (length > 0) record = parse_entry_record(std::string_view(buffer, static_cast<std::size_t>(length)));
        else if (length < 0 && errno != ENODATA) return std::nullopt; // not a record's absence: ask again next time
        if (keyed && settled(stat.changed)) {
            std::lock_guard lock(mutex_);
            if (kept_.size() >= kKeptRecords) kept_.clear();
            kept_[FileKey{stat.device, stat.inode}] = Kept{stat.changed, record};
        }
        return record;
    }

    bool write(const std::filesystem::path& host, const EntryRecord& record) override {
        struct stat info {};
        if (::stat(host.c_str(), &info) != 0) return false;
        {
            std::lock_guard lock(mutex_);
            kept_.erase(FileKey{info.st_dev, info.st_ino});
        }
        const bool file = S_ISREG(info.st_mode);
        if (file && record == kFileDefault) {
            if (::removexattr(host.c_str(), kAttributeName) != 0 && errno != ENODATA) return false;
            return set_mark(host, info.st_mode, false);
        }
        std::string text = format_entry_record(record);
        if (::setxattr(host.c_str(), kAttributeName, text.data(), text.size(), 0) != 0) return false;
        return !file || set_mark(host, info.st_mode, true);
    }

    bool write_new_file(const std::filesystem::path& host, const EntryRecord& record) override {
        return record == kFileDefault || write(host, record);
    }

    void forget(const std::filesystem::path&) override {}
    void moved(const std::filesystem::path&, const std::filesystem::path&) override {}

  private:
    struct FileKey {
        dev_t device;
        ino_t inode;
        bool operator==(const FileKey&) const = default;
    };
    struct FileKeyHash {
        std::size_t operator()(const FileKey& key) const {
            return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(key.inode) * 31 + key.device);
        }
    };
    struct Kept {
        timespec changed;
        std::optional<EntryRecord> record;
    };
    // Enough for the directories a desktop and a search go through; dropped
    // whole when full.
    static constexpr std::size_t kKeptRecords = 65536;

    static bool same_time(const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    // Whether a change time lies far enough in the past that a later change
    // will carry a later time: more than a tick of the clock that stamps
    // files, taken as a second (two where the file system keeps whole
    // seconds), which also covers a file server's clock running a little
    // behind this one's.
    static bool settled(const timespec& changed) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        const long long age_ns =
            (now.tv_sec - changed.tv_sec) * 1'000'000'000LL + (now.tv_nsec - changed.tv_nsec);
        const long long needed_ns = changed.tv_nsec == 0 ? 2'000'000'000LL : 1'000'000'000LL;
        return age_ns > needed_ns;
    }

    mutable std::mutex mutex_; // between the tasks (threads) reading records
    mutable std::unordered_map<FileKey, Kept, FileKeyHash> kept_;

    static bool set_mark(const std::filesystem::path& host, mode_t mode, bool marked) {
        const mode_t wanted = marked ? (mode | kRecordMark) : (mode & ~kRecordMark);
        // st_mode also holds the file type, so only the low twelve bits are compared: marking 0644
        // wants 01644. When nothing differs chmod is skipped, since it would advance ctime and
        // make an unmarked file look worth reading.
        if ((wanted & 07777) == (mode & 07777)) return true;
        return ::chmod(host.c_str(), wanted & 07777) == 0;
    }
};

// The mutex guards the map and the rewriting of the file. Public methods take it and the private
// helpers expect it held, except load, which runs in the constructor. It is not recursive, so one
// locking method must not call another.
class SideRecordStore final : public AttributeStore {
  public:
    explicit SideRecordStore(std::filesystem::path file) : file_(std::move(file)) { load(); }

    AttributeStoreKind kind() const override { return AttributeStoreKind::side_record; }
    using AttributeStore::read;

    std::optional<EntryRecord> read(const std::filesystem::path& host, const HostStat&, int) const override {
        std::lock_guard lock(mutex_);
        auto found = records_.find(key(host));
        if (found == records_.end()) return std::nullopt;
        return found->second;
    }

    bool write(const std::filesystem::path& host, const EntryRecord& record) override {
        std::lock_guard lock(mutex_);
        // The map changes before the save, so after a failed save reads still give the new record.
        records_[key(host)] = record;
        return save();
    }

    void forget(const std::filesystem::path& host) override {
        std::lock_guard lock(mutex_);
        // Takes the records below a directory too, so that a later entry of the same name does not
        // inherit them.
        erase_tree(key(host));
        save();
    }

    void moved(const std::filesystem::path& from, const std::filesystem::path& to) override {
        std::lock_guard lock(mutex_);
        std::string old_key = key(from);
        std::string new_key = key(to);
        // This must come before the merge: merge keeps an existing key, so a stale record at the
        // target would win over the moved one.
        erase_tree(new_key); // whatever the move replaced
        std::map<std::string, EntryRecord> carried;
        for (auto it = records_.begin(); it != records_.end();) {
            if (in_tree(it->first, old_key)) {
                // Moving /c/OLD to /c/NEW turns /c/OLD/A into /c/NEW plus /A. The renamed entries
                // wait in a second map so that the walk does not meet them.
                carried[new_key + it->first.substr(old_key.size())] = it->second;
                it = records_.erase(it);
            } else {
                ++it;
            }
        }
        records_.merge(carried);
        save();
    }

  private:
    static std::string key(const std::filesystem::path& host) {
        // Normalizes the text alone: /c/X/../A and /c/A share a key, but links are not resolved.
        return host.lexically_normal().string();
    }
    static bool in_tree(const std::string& candidate, const std::string& root) {
        // The slash test keeps /c/AB out of the tree of /c/A.
        return candidate == root ||
               (candidate.size() > root.size() && candidate.compare(0, root.size(), root) == 0 &&
                candidate[root.size()] == '/');
    }
    void erase_tree(const std::string& root) {
        std::erase_if(records_, [&](const auto& entry) { return in_tree(entry.first, root); });
    }

    // One line per entry: "<record>\t<host path>".
    void load() {
        // If the file cannot be opened the loop does not run and the store starts empty.
        std::ifstream in(file_, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            std::size_t tab = line.find('\t');
            // Lines that do not parse are skipped, and the next save drops them because it writes
            // from the map. The first tab splits the line, so a path may itself contain tabs.
            if (tab == std::string::npos) continue;
            if (auto record = parse_entry_record(std::string_view(line).substr(0, tab))) {
                records_[line.substr(tab + 1)] = *record;
            }
        }
    }

    bool save() const {
        std::filesystem::path temporary = file_;
        temporary += ".new";
        {
            // The inner block closes the stream before the rename. A failed write returns early
            // and leaves the previous record file in place.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out) return false;
            for (const auto& [path, record] : records_) {
                out << format_entry_record(record) << '\t' << path << '\n';
            }
            if (!out.flush()) return false;
        }
        std::error_code error;
        std::filesystem::rename(temporary, file_, error);
        return !error;
    }

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, EntryRecord> records_;
};

} // namespace

HostStat host_stat_of(const struct statx& info) {
    return HostStat{info.stx_mode,
                    {info.stx_ctime.tv_sec, info.stx_ctime.tv_nsec},
                    {info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec},
                    makedev(info.stx_dev_major, info.stx_dev_minor),
                    info.stx_ino};
}

bool may_carry_record(const HostStat& stat) {
    if (!S_ISREG(stat.mode) || (stat.mode & kRecordMark)) return true;
    // Nanoseconds count too: a file modified at 100 s 5 ns and changed at 100 s 9 ns is read.
    return stat.changed.tv_sec != stat.modified.tv_sec || stat.changed.tv_nsec != stat.modified.tv_nsec;
}

std::optional<EntryRecord> AttributeStore::read(const std::filesystem::path& host) const {
    struct statx info {};
    // What cannot be stated is asked anyway (HostStat{} is no regular file).
    if (::statx(AT_FDCWD, host.c_str(), 0, STATX_TYPE | STATX_MODE | STATX_CTIME | STATX_MTIME | STATX_INO, &info) != 0)
        return read(host, HostStat{});
    return read(host, host_stat_of(info));
}

bool supports_user_xattrs(const std::filesystem::path& folder) {
    constexpr const char* probe = "user.DOSATTRIB.PROBE";
    if (::setxattr(folder.c_str(), probe, "1", 1, 0) != 0) return false;
    ::removexattr(folder.c_str(), probe);
    return true;
}

std::unique_ptr<AttributeStore> make_xattr_store() { return std::make_unique<XattrStore>(); }

std::unique_ptr<AttributeStore> make_side_record_store(std::filesystem::path record_file) {
    return std::make_unique<SideRecordStore>(std::move(record_file));
}

std::string format_entry_record(const EntryRecord& record) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // Attributes 0x21 with creation time 1000 give "21 1000"; without a time the text is just
    // "21".
    std::string text{digits[record.attributes >> 4], digits[record.attributes & 0x0F]};
    if (record.created) text += " " + std::to_string(*record.created);
    return text;
}

std::optional<EntryRecord> parse_entry_record(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    unsigned attributes = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + 2, attributes, 16);
    // The end check refuses "2G", where the conversion stops after one digit without an error.
    if (error != std::errc{} || end != text.data() + 2) return std::nullopt;
    EntryRecord record;
    record.attributes = static_cast<std::uint8_t>(attributes);
    // A time needs at least one character after the space, so "20 " falls to the branch below and
    // is refused. The number must also fill the rest of the text.
    if (text.size() > 3 && text[2] == ' ') {
        long long created = 0;
        auto [tail, bad] = std::from_chars(text.data() + 3, text.data() + text.size(), created);
        if (bad != std::errc{} || tail != text.data() + text.size()) return std::nullopt;
        record.created = static_cast<std::time_t>(created);
    } else if (text.size() != 2) {
        return std::nullopt;
    }
    return record;
}

} // namespace winsys::dos
