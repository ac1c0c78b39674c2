// DOS file sharing between every open handle of the machine and of other host
// processes on the same host folders (two users of one network drive). Each
// open handle holds a claim on its file for as long as it is open; the claim
// lives in open-file-description byte-range locks on the host file itself, so
// no lock file can go stale when a process dies.
#pragma once

#include <cstdint>
#include <filesystem>

#include "winsys/dos/dos_types.h"
#include "winsys/kernel/context/result.h"

namespace winsys::dos {

enum class Access : std::uint8_t { read = 0, write = 1, read_write = 2 };

// The sharing field of the DOS open mode (bits 4-6).
enum class ShareMode : std::uint8_t {
    compatibility = 0,
    deny_all = 1,   // deny read and write
    deny_write = 2,
    deny_read = 3,
    deny_none = 4,
};

// Who opens: compatibility-mode opens of one DOS process (task) coexist.
using ShareOwner = std::uint32_t;

class ShareClaim; // move-only; releases its locks when destroyed or released

class ShareTable {
  public:
    // Claims `host_fd` (an open file description of the file, opened by the
    // caller for at least the access asked) for `access` under `mode`.
    // Fails with sharing_violation when an open handle anywhere conflicts.
    // `read_only_file`: the file carries the DOS read-only attribute, which
    // turns compatibility-mode read opens into deny-write ones, as DOS does.
    Result<ShareClaim, DosError> claim(int host_fd, ShareOwner owner, Access access,
                                       ShareMode mode, bool read_only_file);

    // Whether some handle, in this process or another, has the file open:
    // deleting, renaming or changing its attributes then fails with
    // sharing_violation. `host_fd` is any descriptor of the file (O_PATH will not do).
    bool is_open_anywhere(int host_fd) const;
};

} // namespace winsys::dos
