// The machine's profile service: reads and writes profile files on host
// paths. Every write goes straight to the file (no write-back), so other
// tasks and other host processes see it at once; parsed files are kept only
// while the file on disk is unchanged, checked on every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "winsys/base/context/result.h"
#include "winsys/kernel/profiles/profile_document.h"
#include "winsys/kernel/profiles/profile_file.h"

namespace winsys {
class FaultInjector;
}

namespace winsys::profiles {

class ProfileStore {
  public:
    explicit ProfileStore(std::size_t cache_capacity = 16);

    // The file as it is now; a missing file is an empty document.
    Result<std::shared_ptr<const ProfileDocument>, ProfileError>
    load(const std::filesystem::path& path);

    // Writes `value` under [section] key.
    Status<ProfileError> write_value(const std::filesystem::path& path, std::string_view section,
                                     std::string_view key, std::string_view value,
                                     FaultInjector* faults);
    Status<ProfileError> delete_key(const std::filesystem::path& path, std::string_view section,
                                    std::string_view key, FaultInjector* faults);
    Status<ProfileError> delete_section(const std::filesystem::path& path,
                                        std::string_view section, FaultInjector* faults);

  private:
    struct CachedDocument {
        FileStamp stamp;
        std::shared_ptr<const ProfileDocument> document;
        std::uint64_t last_use = 0;
    };

    // Applies an edit to the document; the edit returns false when it
    // changed nothing, and then the file is left alone.
    using DocumentEdit = std::function<bool(ProfileDocument&)>;
    Status<ProfileError> edit(const std::filesystem::path& path, const DocumentEdit& change,
                              FaultInjector* faults);
    void remember(const std::string& key, const FileStamp& stamp,
                  std::shared_ptr<const ProfileDocument> document);

    std::size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, CachedDocument> cache_;
    std::uint64_t uses_ = 0;
};

} // namespace winsys::profiles
