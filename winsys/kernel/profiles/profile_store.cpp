/*
 * Serves parsed profiles from a small cache and carries out each edit as one parse, change and
 * serialise pass inside rewrite_profile_file. An edit works on the bytes that function hands it,
 * never on a cached document, and afterwards drops the path's entry. The mutex guards the cache
 * map and the use counter, and is not held while a file is read or rewritten.
 */
#include "winsys/kernel/profiles/profile_store.h"

#include <algorithm>
#include <chrono>

namespace winsys::profiles {
namespace {

// A file changed again within the host's timestamp granularity could keep
// its stamp (the inode reused, the size and mtime equal), so only a file
// whose last change is clearly in the past is kept.
constexpr std::int64_t kSettledNs = 2'000'000'000;

// A file changed one second ago, or stamped in the future, is not settled: it is parsed again on
// each load until its mtime is more than two seconds old.
bool settled(const FileStamp& stamp) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto now_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return stamp.mtime_ns < now_ns - kSettledNs;
}

// Purely lexical, so "a/./b.ini" and "a/b.ini" share an entry but a symbolic link and its target
// do not. Loading and editing must both use it, or an edit would miss the entry.
std::string cache_key(const std::filesystem::path& path) {
    return path.lexically_normal().string();
}

} // namespace

ProfileStore::ProfileStore(std::size_t cache_capacity) : capacity_(cache_capacity) {}

Result<std::shared_ptr<const ProfileDocument>, ProfileError>
ProfileStore::load(const std::filesystem::path& path) {
    std::string key = cache_key(path);
    if (auto stamp = stamp_profile_file(path)) {
        std::lock_guard lock(mutex_);
        auto found = cache_.find(key);
        if (found != cache_.end() && found->second.stamp == *stamp) {
            found->second.last_use = ++uses_;
            return found->second.document;
        }
    }
    // The file may have changed since the check above, so the entry is stored under the stamp
    // taken from the descriptor that was read.
    auto text = read_profile_file(path);
    if (!text) return fail(text.error());
    auto document = std::make_shared<const ProfileDocument>(ProfileDocument::parse(text->bytes));
    if (text->stamp && settled(*text->stamp)) remember(key, *text->stamp, document);
    return std::shared_ptr<const ProfileDocument>(document);
}

void ProfileStore::remember(const std::string& key, const FileStamp& stamp,
                            std::shared_ptr<const ProfileDocument> document) {
    // Without this return, a capacity of zero would reach the eviction with an empty map and erase
    // its end iterator.
    if (capacity_ == 0) return;
    std::lock_guard lock(mutex_);
    if (cache_.size() >= capacity_ && !cache_.contains(key)) {
        auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
            return a.second.last_use < b.second.last_use;
        });
        // With a capacity of 2 and last uses 5 and 8, the entry with 5 goes. Callers that still
        // hold its document keep it alive through their shared pointer.
        cache_.erase(oldest);
    }
    cache_[key] = CachedDocument{stamp, std::move(document), ++uses_};
}

Status<ProfileError> ProfileStore::edit(const std::filesystem::path& path,
                                        const DocumentEdit& change, FaultInjector* faults) {
    auto status = rewrite_profile_file(
        path,
        [&](std::string_view current) -> std::optional<std::string> {
            ProfileDocument document = ProfileDocument::parse(current);
            if (!change(document)) return std::nullopt;
            return document.text();
        },
        faults);
    // Done after a failure too; a needless drop costs only another parse.
    std::lock_guard lock(mutex_);
    cache_.erase(cache_key(path));
    return status;
}

Status<ProfileError> ProfileStore::write_value(const std::filesystem::path& path,
                                               std::string_view section, std::string_view key,
                                               std::string_view value, FaultInjector* faults) {
    if (!is_valid_section_name(section) || !is_valid_key_name(key) || !is_valid_value(value))
        return fail(ProfileError::invalid_text);
    return edit(
        path,
        [&](ProfileDocument& document) {
            document.set_value(section, key, value);
            // Always reported as a change, so writing an equal value still rewrites the file, and
            // a missing file is created.
            return true;
        },
        faults);
}

// A key that is not there makes the edit return false, which leaves the file alone and still
// counts as success.
Status<ProfileError> ProfileStore::delete_key(const std::filesystem::path& path,
                                              std::string_view section, std::string_view key,
                                              FaultInjector* faults) {
    return edit(
        path, [&](ProfileDocument& document) { return document.erase_key(section, key); }, faults);
}

Status<ProfileError> ProfileStore::delete_section(const std::filesystem::path& path,
                                                  std::string_view section, FaultInjector* faults) {
    return edit(
        path, [&](ProfileDocument& document) { return document.erase_section(section); }, faults);
}

} // namespace winsys::profiles
