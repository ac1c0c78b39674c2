// Where a claim keeps its locks on the host file: reserved bytes near the top
// of the 63-bit offset range, far past anything a DOS program can address
// (its offsets are 32-bit), so they never meet locks on the file's content.
//
//   gate   one byte, held exclusively by a claim that must look and take as
//          one step (after a first look met a holder)
//   slots  where claims hold their byte, shared: one slot per way the sharing
//          table tells opens apart. Compatibility-mode opens are one slot
//          whatever their access (the table treats them alike), with one byte
//          per owner key (host process, owner), since one owner's
//          compatibility opens coexist; deny-all opens are one slot too; every
//          other (access, sharing mode) has a slot of one byte.
//
// The slots lie in an order that makes the slots any combo conflicts with at
// most two runs of bytes, so one claim asks the host about at most two ranges.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <limits>

#include "winsys/dos/sharing/ofd_lock.h"
#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos::share_layout {

static_assert(sizeof(off_t) == 8, "claims need 64-bit file offsets");

// Owner keys: the host process id (the kernel never hands out more than 22
// bits) above the 32-bit owner.
inline constexpr int kPidBits = 22;
inline constexpr off_t kOwnerSpan = off_t{1} << (kPidBits + 32);

inline constexpr off_t kRegionStart = off_t{0x7C00'0000'0000'0000};
inline constexpr LockRange kGate{kRegionStart, 1};
inline constexpr off_t kSlotsStart = kRegionStart + 0x1000;

enum class Slot : int {
    compatibility,
    deny_all,
    deny_write_read,
    deny_write_read_write,
    deny_write_write,
    deny_none_write,
    deny_read_write,
    deny_read_read,
    deny_read_read_write,
    deny_none_read_write,
    deny_none_read,
};
inline constexpr int kSlotCount = 11;

constexpr Slot slot_of(ShareCombo combo) {
    constexpr std::array<Slot, kAccessCount> deny_write{Slot::deny_write_read, Slot::deny_write_write,
                                                        Slot::deny_write_read_write};
    constexpr std::array<Slot, kAccessCount> deny_read{Slot::deny_read_read, Slot::deny_read_write,
                                                       Slot::deny_read_read_write};
    constexpr std::array<Slot, kAccessCount> deny_none{Slot::deny_none_read, Slot::deny_none_write,
                                                       Slot::deny_none_read_write};
    const auto access = static_cast<std::size_t>(combo.access);
    switch (combo.mode) {
    case ShareMode::compatibility: return Slot::compatibility;
    case ShareMode::deny_all: return Slot::deny_all;
    case ShareMode::deny_write: return deny_write[access];
    case ShareMode::deny_read: return deny_read[access];
    case ShareMode::deny_none: return deny_none[access];
    }
    return Slot::deny_all;
}

constexpr LockRange slot_range(Slot slot) {
    const int index = static_cast<int>(slot);
    if (index == 0) return {kSlotsStart, kOwnerSpan};
    return {kSlotsStart + kOwnerSpan + (index - 1), 1};
}
inline constexpr LockRange kAllSlots{kSlotsStart, kOwnerSpan + (kSlotCount - 1)};
inline constexpr LockRange kWholeRegion{kRegionStart, kAllSlots.end() - kRegionStart};

static_assert(kAllSlots.end() < std::numeric_limits<off_t>::max());

constexpr std::uint64_t owner_key(pid_t pid, ShareOwner owner) {
    const auto pid_part = static_cast<std::uint64_t>(pid) & ((std::uint64_t{1} << kPidBits) - 1);
    return pid_part << 32 | owner;
}

// Only compatibility mode tells owners apart.
constexpr bool needs_owner_key(ShareCombo combo) { return slot_of(combo) == Slot::compatibility; }

// The byte a claim of `combo` holds; `owner_key` counts only where needed.
constexpr LockRange own_byte(ShareCombo combo, std::uint64_t owner_key) {
    const LockRange slot = slot_range(slot_of(combo));
    return {slot.start + (needs_owner_key(combo) ? static_cast<off_t>(owner_key) : 0), 1};
}

// The byte ranges whose holders a claim conflicts with, adjacent ones joined.
class ConflictRanges {
  public:
    static constexpr std::size_t kCapacity = kSlotCount + 1;
    void add(LockRange range);
    const LockRange* begin() const { return ranges_.data(); }
    const LockRange* end() const { return ranges_.data() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // From the first range's start to the last one's end.
    LockRange hull() const;
    // Whether a lock over `held` (length 0: to the end of all offsets) meets any range.
    bool meets(LockRange held) const;

  private:
    std::array<LockRange, kCapacity> ranges_{};
    std::size_t count_ = 0;
};

ConflictRanges conflict_ranges(ShareCombo mine, std::uint64_t owner_key);

} // namespace winsys::dos::share_layout
