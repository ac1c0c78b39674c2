// The host spellings behind DOS names, for lookups of a name that is not
// spelled the way the layer makes it. Reading the whole directory for each
// such lookup (every new file is one) costs time in proportion to its size;
// instead the names of a directory are read once and kept up to date by
// inotify, which reports entries made by any process of the host. Only for
// local file systems, where that holds; elsewhere, or when the host refuses
// a watch, the directory is read each time.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "winsys/dos/sharing/unique_fd.h"

namespace winsys::dos {

class DirectoryNames {
  public:
    DirectoryNames() = default;
    DirectoryNames(const DirectoryNames&) = delete;
    DirectoryNames& operator=(const DirectoryNames&) = delete;

    // The entries of `dir` but `skip` whose names fold to the DOS name
    // `dos_name`, smallest first. Each existed when it was looked at.
    std::vector<std::string> spellings(const std::filesystem::path& dir, std::string_view dos_name,
                                       std::string_view skip);

  private:
    // The entries of one watched directory by DOS name. Entries that went
    // are dropped when a lookup finds them gone; entries made since are
    // added from the watch's events.
    struct Watched {
        std::unordered_map<std::string, std::set<std::string>> by_name;
        std::size_t entries = 0;
        std::size_t read_entries = 0; // as many as the directory held when read
        std::uint64_t last_use = 0;
    };

    bool ready();
    void drain();
    void add(Watched& watched, std::string_view host_name);
    Watched* watched_for(const std::filesystem::path& dir);
    void forget(int watch);

    std::mutex mutex_;
    UniqueFd events_;
    pid_t owner_ = 0; // a forked child makes its own watches
    std::map<int, Watched> watched_;
    std::uint64_t uses_ = 0;
};

} // namespace winsys::dos
