// Taking a claim: under the gate, take this claim's byte, then look for any
// holder it conflicts with. Taking before looking keeps two claims from both
// winning even where the gate cannot be held (a description opened
// read-only cannot take an exclusive lock): then both may lose instead.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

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

// The ranges whose holders a claim of `mine` by `owner_key` must not meet,
// adjacent ones joined so that a claim asks the host only a few times.
std::vector<LockRange> conflict_ranges(ShareCombo mine, std::uint64_t owner_key) {
    std::vector<LockRange> ranges;
    auto add = [&ranges](off_t start, off_t length) {
        if (length == 0) return;
        if (!ranges.empty() && ranges.back().end() == start)
            ranges.back().length += length;
        else
            ranges.push_back({start, length});
    };
    const auto key = static_cast<off_t>(owner_key);
    for (int index = 0; index < kShareComboCount; ++index) {
        const LockRange holders = combo_range(index);
        switch (share_rule(combo_at(index), mine)) {
        case ShareRule::allowed:
            break;
        case ShareRule::denied:
            add(holders.start, holders.length);
            break;
        case ShareRule::same_owner: // everyone in the range but our own byte
            add(holders.start, key);
            add(holders.start + key + 1, holders.length - key - 1);
            break;
        }
    }
    return ranges;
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
    static Result<GateHold, DosError> enter(int fd) {
        if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) return GateHold{-1};
        // Bounded: a claimant stopped for good must not hang every open.
        constexpr auto kPatience = std::chrono::seconds(3);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        auto pause = std::chrono::microseconds(10);
        for (;;) {
            auto taken = ofd_lock(fd, LockKind::exclusive, kGate);
            if (taken) return GateHold{fd};
            if (taken.error() != EAGAIN) return fail(from_errno(taken.error()));
            switch (gate_busy(fd)) {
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
    GateHold(GateHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    GateHold& operator=(GateHold&&) = delete;
    ~GateHold() {
        if (fd_ >= 0) (void)ofd_unlock(fd_, kGate);
    }

  private:
    explicit GateHold(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace

namespace detail {

Result<ShareClaim, DosError> claim_through(UniqueFd lock_fd, std::uint64_t owner_key,
                                           ShareCombo combo) {
    const int fd = lock_fd.get();
    // Declared first, so it outlives the gate: on failure the gate opens
    // before the claim's locks go and the descriptor closes.
    ShareClaim claim{std::move(lock_fd)};
    auto gate = GateHold::enter(fd);
    if (!gate) return fail(gate.error());

    const LockRange own_byte{combo_range(combo_index(combo)).start + static_cast<off_t>(owner_key), 1};
    if (auto taken = ofd_lock(fd, LockKind::shared, own_byte); !taken)
        return fail(from_errno(taken.error()));
    for (const LockRange& range : conflict_ranges(combo, owner_key)) {
        auto held = ofd_locked_by_other(fd, range);
        if (!held) return fail(from_errno(held.error()));
        if (*held) return fail(DosError::sharing_violation);
    }
    return claim;
}

} // namespace detail

ShareClaim& ShareClaim::operator=(ShareClaim&& other) noexcept {
    if (this != &other) {
        release();
        lock_fd_ = std::move(other.lock_fd_);
    }
    return *this;
}

ShareClaim::~ShareClaim() { release(); }

void ShareClaim::release() {
    if (!lock_fd_.valid()) return;
    // Unlock before closing: a forked child may still share the description.
    (void)ofd_unlock(lock_fd_.get(), kWholeRegion);
    lock_fd_.reset();
}

} // namespace winsys::dos
