// DOS file sharing between every open handle of the machine and of other host
// processes on the same host folders (two users of one network drive). Each
// open handle holds a claim on its file for as long as it is open; the claim
// lives in open-file-description byte-range locks on the host file itself, so
// no lock file can go stale when a process dies.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "winsys/dos/dos_types.h"
#include "winsys/dos/sharing/unique_fd.h"
#include "winsys/base/context/result.h"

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
// Owners are told apart per host process too: owner 1 here is not owner 1
// of another process on the same folder.
using ShareOwner = std::uint32_t;

// DOS "sharing buffer exceeded": the host could not record another lock.
inline constexpr DosError kSharingBufferExceeded = static_cast<DosError>(36);

class ShareClaim;
struct ShareCombo;  // share_rules.h
struct FileId;      // compat_holds.h
struct CompatHold;  // compat_holds.h
struct CompatHolds; // compat_holds.h
namespace detail {
// Takes a claim through `lock_fd` (ShareTable picks the description); the
// claim keeps the descriptor.
Result<ShareClaim, DosError> claim_through(UniqueFd lock_fd, std::uint64_t owner_key, ShareCombo combo);
// The same through a descriptor the caller keeps (ShareTable::claim_open_file).
Result<ShareClaim, DosError> claim_through_borrowed(int fd, std::uint64_t owner_key, ShareCombo combo);
// A compatibility-mode claim through `fd` (`owned` when the claim has a
// descriptor of its own), shared with the owner's earlier ones in `holds`.
Result<ShareClaim, DosError> claim_compat(const std::shared_ptr<CompatHolds>& holds, UniqueFd owned, int fd,
                                          const FileId& file, std::uint64_t owner_key, ShareCombo combo);
} // namespace detail

// One open handle's hold on its file. Move-only; the hold ends when the claim
// is destroyed or released, or when its process dies.
class ShareClaim {
  public:
    ShareClaim() = default; // holds nothing
    ShareClaim(ShareClaim&&) noexcept;
    ShareClaim& operator=(ShareClaim&& other) noexcept;
    ShareClaim(const ShareClaim&) = delete;
    ShareClaim& operator=(const ShareClaim&) = delete;
    ~ShareClaim();

    bool held() const { return fd_ >= 0 || hold_ != nullptr; }
    // Whether another open of this process shares this claim's hold (the
    // same owner's compatibility-mode opens of one file share one).
    bool shared() const;
    // Gives the locks back at once (a shared hold's when its last claim goes).
    void release();

  private:
    friend Result<ShareClaim, DosError> detail::claim_through(UniqueFd, std::uint64_t, ShareCombo);
    friend Result<ShareClaim, DosError> detail::claim_through_borrowed(int, std::uint64_t, ShareCombo);
    friend Result<ShareClaim, DosError> detail::claim_compat(const std::shared_ptr<CompatHolds>&, UniqueFd, int,
                                                             const FileId&, std::uint64_t, ShareCombo);
    ShareClaim(UniqueFd owned, int fd);
    ShareClaim(std::shared_ptr<CompatHolds> holds, std::shared_ptr<CompatHold> hold);
    // At destruction: a claim on a borrowed descriptor leaves its locks to
    // the close of that descriptor (which must follow), unless the
    // description may outlive it (a fork since the claim).
    void end(bool closing);

    UniqueFd owned_;          // a description of the claim's own, if it has one
    int fd_ = -1;             // where the locks are: owned_, or the caller's descriptor
    std::uint64_t forks_ = 0; // this process's forks when the claim was taken
    std::shared_ptr<CompatHolds> holds_; // with hold_: a compatibility-mode hold instead
    std::shared_ptr<CompatHold> hold_;
};

class ShareTable {
  public:
    ShareTable();
    ~ShareTable();
    ShareTable(const ShareTable&) = delete;
    ShareTable& operator=(const ShareTable&) = delete;

    // Claims the file behind `host_fd` for `access` under `mode`. Fails with
    // sharing_violation when an open handle anywhere conflicts, with
    // invalid_access for a mode or access DOS does not define, and with
    // invalid_handle when `host_fd` is not an open regular file.
    // `read_only_file`: the file carries the DOS read-only attribute, which
    // turns compatibility-mode read opens into deny-write ones, as DOS does.
    // The claim's locks live on `host_fd`'s own description when that is
    // readable (else on a new one), so each open handle needs a description
    // of its own: two claims through one description would not see each
    // other. The claim does not depend on `host_fd` afterwards (it keeps a
    // descriptor of its own); the caller keeps the two together for the
    // life of the handle. Content locks taken on the file must be
    // open-file-description locks too: classic per-process locks would drop
    // whenever any descriptor of the file is closed.
    Result<ShareClaim, DosError> claim(int host_fd, ShareOwner owner, Access access,
                                       ShareMode mode, bool read_only_file);

    // Whether some handle, in this process or another, has the file open:
    // deleting, renaming or changing its attributes then fails with
    // sharing_violation. `host_fd` is a descriptor of the file opened for the
    // question (O_PATH will not do): the host does not show a description its
    // own locks, so a claim taken through `host_fd`'s description would not
    // count. Answers true when the host cannot tell, so nothing open is
    // deleted on a guess.
    bool is_open_anywhere(int host_fd) const;

    // The DOS layer's claim for a handle it opened itself: no descriptor of
    // its own, no questions of the host the open already answered. `host_fd`
    // is a regular file (`file`, when the caller knows it) the caller opened
    // `readable` or not, and keeps open for the life of the claim, closing it
    // right after the claim ends.
    Result<ShareClaim, DosError> claim_open_file(int host_fd, bool readable, std::optional<FileId> file,
                                                 ShareOwner owner, Access access, ShareMode mode,
                                                 bool read_only_file);

  private:
    // The same owner's compatibility-mode claims in this process.
    std::shared_ptr<CompatHolds> compat_;
};

} // namespace winsys::dos
