// Compatibility-mode claims of one owner on one file, in this process. The
// first takes one exclusive lock over every slot, which conflicts with every
// other holder anywhere; later opens of the same owner share that hold and
// take no lock of their own, since the host would refuse them (a description
// meets the locks of every other one, even in the same process). The lock
// stays until the last of them ends.
#pragma once

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "winsys/dos/sharing/unique_fd.h"

namespace winsys::dos {

struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FileId&) const = default;
};

struct CompatHold {
    struct Key {
        FileId file;
        std::uint64_t owner_key = 0; // host process and owner
        auto operator<=>(const Key&) const = default;
    };
    Key key;
    int fd = -1;            // the description holding the lock
    UniqueFd kept;          // the hold's own descriptor of it, when it has one
    int claims = 1;
    std::uint64_t forks = 0; // this process's forks when the hold began
};

struct CompatHolds {
    std::mutex mutex; // between the tasks (threads) of this process
    std::map<CompatHold::Key, std::shared_ptr<CompatHold>> holds;
};

} // namespace winsys::dos
