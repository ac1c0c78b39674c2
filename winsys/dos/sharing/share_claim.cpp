// Taking a claim: take this claim's byte, then look for any holder it
// conflicts with. Taking before looking keeps two conflicting claims from
// both winning without any gate. A look that meets a holder may have met a
// claim racing this one (which then fails or retries too); so the claim
// drops its byte and tries once more under the gate, where racing claims
// take turns and one of them wins. Without a gate (the host allows no
// writable description of the file) racing claims may both be refused,
// never both granted.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "winsys/dos/sharing/compat_holds.h"
#include "winsys/dos/sharing/process_forks.h"
#include "winsys/dos/sharing/share_lock_layout.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/share_rules.h"

#include <fcntl.h>

namespace winsys::dos {
namespace {

using namespace share_layout;

DosError from_errno(int error) {
    switch (error) {
    case EAGAIN: // a host program locks the whole file
        return DosError::sharing_violation;
    case ENOLCK:
        return kSharingBufferExceeded;
    default:
        return DosError::general_failure;
    }
}

// Whether another description holds a lock in `ranges`. One question
// over their hull answers most claims; only a lock found between the
// ranges (a holder this claim may coexist with) needs each range asked.
Result<bool, int> meets_holder(int fd, const ConflictRanges& ranges) {
    if (ranges.empty()) return false;
    auto found = ofd_lock_of_other(fd, ranges.hull());
    if (!found) return fail(found.error());
    if (!found->has_value()) return false;
    if (ranges.meets(**found)) return true;
    for (const LockRange& range : ranges) {
        auto held = ofd_locked_by_other(fd, range);
        if (!held) return fail(held.error());
        if (*held) return true;
    }
    return false;
}

// The gate is held only for the few system calls of one claim. A lock over
// much more than the gate is a host program locking the whole file: the
// file is in use for as long as it holds that, so waiting would not help.
enum class GateBusy { not_now, by_a_claim, by_another_lock };

GateBusy gate_busy(int fd) {
    auto lock = ofd_lock_of_other(fd, kGate);
    if (!lock || !lock->has_value()) return GateBusy::not_now;
    const LockRange held = **lock;
    return held.start == kGate.start && held.length == kGate.length ? GateBusy::by_a_claim
                                                                    : GateBusy::by_another_lock;
}

class GateHold {
  public:
    // Through the claim's description, or, where that is read-only, through
    // a writable one opened for the purpose. Holds nothing when the host
    // allows no writable description.
    static Result<GateHold, DosError> enter(int fd) {
        GateHold hold{fd};
        // Bounded: a claimant stopped for good must not hang every open.
        constexpr auto kPatience = std::chrono::seconds(3);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        auto pause = std::chrono::microseconds(10);
        for (;;) {
            auto taken = ofd_lock(hold.fd_, LockKind::exclusive, kGate);
            if (taken) {
                hold.held_ = true;
                return hold;
            }
            if (taken.error() == EBADF && !hold.writable_.valid()) {
                auto writable = reopen_description(fd, O_RDWR);
                if (!writable) return GateHold{-1};
                hold.writable_ = std::move(*writable);
                hold.fd_ = hold.writable_.get();
                continue;
            }
            if (taken.error() != EAGAIN) return fail(from_errno(taken.error()));
            switch (gate_busy(hold.fd_)) {
            case GateBusy::not_now:
                continue;
            case GateBusy::by_another_lock:
                return fail(DosError::sharing_violation);
            case GateBusy::by_a_claim:
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) return fail(DosError::sharing_violation);
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::microseconds(2000));
        }
    }
    GateHold(GateHold&& other) noexcept
        : fd_(other.fd_), held_(std::exchange(other.held_, false)), writable_(std::move(other.writable_)) {}
    GateHold& operator=(GateHold&&) = delete;
    ~GateHold() {
        if (held_) (void)ofd_unlock(fd_, kGate);
    }

  private:
    explicit GateHold(int fd) : fd_(fd) {}
    int fd_;            // where the gate is taken
    bool held_ = false;
    UniqueFd writable_; // the description opened for it, if any
};

// Takes the claim's byte through `fd`, or fails (and holds nothing).
Status<DosError> take(int fd, std::uint64_t owner_key, ShareCombo combo) {
    const LockRange mine = own_byte(combo, owner_key);
    const ConflictRanges ranges = conflict_ranges(combo, owner_key);
    // Whether the claim is granted; when it is not, its byte is gone again.
    auto take_and_look = [&]() -> Result<bool, DosError> {
        if (auto taken = ofd_lock(fd, LockKind::shared, mine); !taken) return fail(from_errno(taken.error()));
        auto met = meets_holder(fd, ranges);
        if (met && !*met) return true;
        (void)ofd_unlock(fd, mine);
        if (!met) return fail(from_errno(met.error()));
        return false;
    };

    auto granted = take_and_look();
    if (!granted) return fail(granted.error());
    if (!*granted) {
        auto gate = GateHold::enter(fd);
        if (!gate) return fail(gate.error());
        granted = take_and_look();
        if (!granted) return fail(granted.error());
        if (!*granted) return fail(DosError::sharing_violation);
    }
    return {};
}

} // namespace

namespace detail {

Result<ShareClaim, DosError> claim_through(UniqueFd lock_fd, std::uint64_t owner_key, ShareCombo combo) {
    const int fd = lock_fd.get();
    if (auto taken = take(fd, owner_key, combo); !taken) return fail(taken.error());
    return ShareClaim{std::move(lock_fd), fd};
}

Result<ShareClaim, DosError> claim_through_borrowed(int fd, std::uint64_t owner_key, ShareCombo combo) {
    if (auto taken = take(fd, owner_key, combo); !taken) return fail(taken.error());
    return ShareClaim{UniqueFd{}, fd};
}

Result<ShareClaim, DosError> claim_compat(const std::shared_ptr<CompatHolds>& holds, UniqueFd owned, int fd,
                                          const FileId& file, std::uint64_t owner_key, ShareCombo combo) {
    const CompatHold::Key key{file, owner_key};
    // Held while looking and taking: the owner's racing opens must not both
    // miss the hold and then refuse each other.
    std::lock_guard lock(holds->mutex);
    if (auto found = holds->holds.find(key); found != holds->holds.end()) {
        CompatHold& hold = *found->second;
        if (!hold.kept.valid()) {
            // The first claimant's descriptor closes with its handle: the
            // lock must stay for this one, so the hold keeps a descriptor.
            const int kept = ::fcntl(hold.fd, F_DUPFD_CLOEXEC, 0);
            if (kept < 0) return fail(errno == EMFILE || errno == ENFILE ? DosError::too_many_open_files
                                                                         : DosError::general_failure);
            hold.kept.reset(kept);
            hold.fd = kept;
        }
        ++hold.claims;
        return ShareClaim{holds, found->second};
    }
    auto taken = ofd_lock(fd, LockKind::exclusive, kAllSlots);
    if (!taken) {
        if (taken.error() != EBADF) return fail(from_errno(taken.error()));
        // A read-only description cannot hold the exclusive lock: the
        // owner's byte then, as the other modes claim.
        if (auto byte = take(fd, owner_key, combo); !byte) return fail(byte.error());
    }
    auto hold = std::make_shared<CompatHold>();
    hold->key = key;
    hold->fd = fd;
    hold->kept = std::move(owned);
    hold->forks = forks_so_far();
    holds->holds.emplace(key, hold);
    return ShareClaim{holds, std::move(hold)};
}

} // namespace detail

ShareClaim::ShareClaim(UniqueFd owned, int fd) : owned_(std::move(owned)), fd_(fd), forks_(forks_so_far()) {}

ShareClaim::ShareClaim(std::shared_ptr<CompatHolds> holds, std::shared_ptr<CompatHold> hold)
    : holds_(std::move(holds)), hold_(std::move(hold)) {}

ShareClaim::ShareClaim(ShareClaim&& other) noexcept
    : owned_(std::move(other.owned_)),
      fd_(std::exchange(other.fd_, -1)),
      forks_(other.forks_),
      holds_(std::move(other.holds_)),
      hold_(std::move(other.hold_)) {}

ShareClaim& ShareClaim::operator=(ShareClaim&& other) noexcept {
    if (this != &other) {
        release();
        owned_ = std::move(other.owned_);
        fd_ = std::exchange(other.fd_, -1);
        forks_ = other.forks_;
        holds_ = std::move(other.holds_);
        hold_ = std::move(other.hold_);
    }
    return *this;
}

bool ShareClaim::shared() const {
    if (!hold_) return false;
    std::lock_guard lock(holds_->mutex);
    return hold_->claims > 1;
}

ShareClaim::~ShareClaim() { end(true); }

void ShareClaim::release() { end(false); }

void ShareClaim::end(bool closing) {
    if (hold_) {
        const std::shared_ptr<CompatHold> hold = std::move(hold_);
        const std::shared_ptr<CompatHolds> holds = std::move(holds_);
        std::lock_guard lock(holds->mutex);
        if (--hold->claims > 0) return; // the owner's other opens keep the lock
        holds->holds.erase(hold->key);
        // The hold's own descriptor closes with it; the first claimant's
        // closes with its handle, right after, unless a fork shares it.
        const bool last_descriptor = closing && !hold->kept.valid();
        if (!last_descriptor || forks_so_far() != hold->forks) (void)ofd_unlock(hold->fd, kWholeRegion);
        return;
    }
    if (fd_ < 0) return;
    // The close of the last descriptor of a description drops its locks. A
    // forked child may still share the description, though: then unlock.
    const bool last_descriptor = closing && !owned_.valid();
    if (!last_descriptor || forks_so_far() != forks_) (void)ofd_unlock(fd_, kWholeRegion);
    owned_.reset();
    fd_ = -1;
}

} // namespace winsys::dos
