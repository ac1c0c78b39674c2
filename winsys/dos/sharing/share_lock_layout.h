// Where a claim keeps its locks on the host file: reserved bytes near the top
// of the 63-bit offset range, far past anything a DOS program can address
// (its offsets are 32-bit), so they never meet locks on the file's content.
//
//   gate          one byte, held exclusively while a claim checks and takes,
//                 so that check-and-take is atomic across processes
//   combo ranges  one range per (access, sharing mode) of the sharing table;
//                 inside it one byte per owner key (host process, owner),
//                 held shared by every claim of that combo and owner
#pragma once

#include <sys/types.h>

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
inline constexpr off_t kCombosStart = kRegionStart + 0x1000;

constexpr LockRange combo_range(int index) {
    return {kCombosStart + index * kOwnerSpan, kOwnerSpan};
}
inline constexpr LockRange kAllCombos{kCombosStart, kShareComboCount * kOwnerSpan};
inline constexpr LockRange kWholeRegion{kRegionStart, kAllCombos.end() - kRegionStart};

static_assert(kAllCombos.end() < std::numeric_limits<off_t>::max());

constexpr std::uint64_t owner_key(pid_t pid, ShareOwner owner) {
    const auto pid_part = static_cast<std::uint64_t>(pid) & ((std::uint64_t{1} << kPidBits) - 1);
    return pid_part << 32 | owner;
}

} // namespace winsys::dos::share_layout
