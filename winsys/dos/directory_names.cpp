/*
 * Finds the host file names that stand for one DOS name in a directory, without reading the
 * directory at each lookup. A record of its names is kept under its inotify watch number;
 * spellings gets it through watched_for, which first lets drain add the names created or moved in
 * since. Names that vanish raise no event and are weeded out when a lookup meets them. Where no
 * watch can be relied on, the directory is read each time. The records, the event queue and the
 * use counter are shared, and spellings holds the mutex throughout.
 */
#include "winsys/dos/directory_names.h"

#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "winsys/dos/dos_name.h"
#include "winsys/base/charset/code_pages.h"

namespace winsys::dos {

namespace {

// Reaching this number drops the record used longest ago.
constexpr std::size_t kMostWatched = 64;
// Entries that went stay until a lookup meets them; a directory whose
// record has grown well past what it held when read is read again.
constexpr std::size_t kSlack = 4096;
// Deletions and moves out are left out, since spellings checks each name it is about to return.
// IN_ONLYDIR makes the watch fail on anything but a directory.
constexpr std::uint32_t kWatchedEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

constexpr unsigned long kF2fsMagic = 0xF2F52010;

// File systems whose every change passes through this host's kernel, so
// that a watch sees it.
bool local_file_system(const std::filesystem::path& dir) {
    struct statfs info {};
    // When in doubt the answer is no, which costs a full read per lookup but cannot give a stale
    // result.
    if (::statfs(dir.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case kF2fsMagic: return true;
    default: return false;
    }
}

// A name without an OEM form gives nullopt and so matches no DOS name.
std::optional<std::string> dos_name_of(std::string_view host_name) {
    auto oem = charset::utf8_to_oem(host_name);
    if (!oem) return std::nullopt;
    return normalise_name(*oem);
}

// False means the directory could not be opened; an empty one gives true without a visit.
template <typename Visit>
bool read_directory(const std::filesystem::path& dir, Visit visit) {
    DIR* stream = ::opendir(dir.c_str());
    if (stream == nullptr) return false;
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") visit(name);
    }
    ::closedir(stream);
    return true;
}

} // namespace

std::vector<std::string> DirectoryNames::spellings(const std::filesystem::path& dir, std::string_view dos_name,
                                                   std::string_view skip) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> found;
    Watched* watched = ready() ? watched_for(dir) : nullptr;
    if (watched == nullptr) {
        read_directory(dir, [&](std::string_view name) {
            if (name == skip) return;
            if (auto folded = dos_name_of(name); folded && *folded == dos_name) found.emplace_back(name);
        });
        // Sorted to match the order of the std::set in a record, so both ways return the same
        // list.
        std::sort(found.begin(), found.end());
        return found;
    }
    auto names = watched->by_name.find(std::string(dos_name));
    if (names == watched->by_name.end()) return found;
    std::set<std::string>& spelled = names->second;
    for (auto name = spelled.begin(); name != spelled.end();) {
        struct stat info {};
        // The skipped name stays in the record unchecked, as a later lookup may want it. Only
        // ENOENT proves a name gone; after another lstat error it is kept and returned.
        if (*name == skip || ::lstat((dir / *name).c_str(), &info) == 0 || errno != ENOENT) {
            if (*name != skip) found.push_back(*name);
            ++name;
            continue;
        }
        // Gone: anything made under that name from now on comes as an event.
        name = spelled.erase(name);
        --watched->entries;
    }
    // Without this, names no longer in use would leave empty sets behind.
    if (spelled.empty()) watched->by_name.erase(names);
    return found;
}

bool DirectoryNames::ready() {
    if (owner_ != ::getpid()) {
        // A forked child shares the parent's event queue: reading it would
        // take the parent's events. It keeps its own.
        events_.reset();
        watched_.clear();
        owner_ = ::getpid();
    }
    if (!events_.valid()) events_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    return events_.valid();
}

DirectoryNames::Watched* DirectoryNames::watched_for(const std::filesystem::path& dir) {
    // Adding a watch for a directory already watched returns the same number, which makes it the
    // key of the record. A directory reached by two paths therefore has one record.
    int watch = ::inotify_add_watch(events_.get(), dir.c_str(), kWatchedEvents);
    if (watch < 0) return nullptr;
    drain();
    auto found = watched_.find(watch);
    if (found == watched_.end()) {
        // Tested only when a record is about to be made; an existing one has passed.
        if (!local_file_system(dir)) {
            ::inotify_rm_watch(events_.get(), watch);
            return nullptr;
        }
        if (watched_.size() >= kMostWatched) {
            auto oldest = std::min_element(watched_.begin(), watched_.end(), [](const auto& a, const auto& b) {
                return a.second.last_use < b.second.last_use;
            });
            forget(oldest->first);
        }
        // Read after the watch stands: what is made meanwhile comes twice,
        // which changes nothing.
        Watched fresh;
        if (!read_directory(dir, [&](std::string_view name) { add(fresh, name); })) {
            ::inotify_rm_watch(events_.get(), watch);
            return nullptr;
        }
        // The size at reading time is the measure for the growth test in drain.
        fresh.read_entries = fresh.entries;
        found = watched_.emplace(watch, std::move(fresh)).first;
    }
    found->second.last_use = ++uses_;
    return &found->second;
}

// Takes all waiting events without blocking: the descriptor is non-blocking, so an empty queue
// ends the loop with an error. Events vary in length, each a header followed by `len` bytes of
// name.
void DirectoryNames::drain() {
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        ssize_t got = ::read(events_.get(), buffer, sizeof buffer);
        if (got <= 0) return;
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: every directory is read afresh.
                while (!watched_.empty()) forget(watched_.begin()->first);
                continue;
            }
            // The kernel has ended this watch, because it was removed or its directory went; only
            // the record is left to drop.
            if (event->mask & IN_IGNORED) {
                watched_.erase(event->wd);
                continue;
            }
            auto found = watched_.find(event->wd);
            // Events still queued for a forgotten directory find no record and are passed over.
            if (found == watched_.end() || event->len == 0) continue;
            add(found->second, event->name);
            // A directory read with 100 entries is forgotten once its record exceeds 4296; the
            // next lookup reads it again.
            if (found->second.entries > 2 * found->second.read_entries + kSlack) forget(event->wd);
        }
    }
}

// Adding a name twice changes nothing, and only a new one is counted, so entries equals the number
// of names stored.
void DirectoryNames::add(Watched& watched, std::string_view host_name) {
    auto folded = dos_name_of(host_name);
    if (!folded) return;
    if (watched.by_name[*folded].emplace(host_name).second) ++watched.entries;
}

void DirectoryNames::forget(int watch) {
    ::inotify_rm_watch(events_.get(), watch);
    watched_.erase(watch);
}

} // namespace winsys::dos
