// The DOS sharing table: whether a second open of a file may coexist with an
// open already made, by the access and sharing mode of each.
#pragma once

#include <array>
#include <cstdint>

#include "winsys/dos/sharing/share_modes.h"

namespace winsys::dos {

enum class ShareRule : std::uint8_t {
    allowed,
    denied,     // sharing violation
    same_owner, // allowed only when both opens belong to one owner
};

// One open as the table sees it, after the read-only attribute has had its say.
struct ShareCombo {
    Access access = Access::read;
    ShareMode mode = ShareMode::compatibility;
    friend bool operator==(ShareCombo, ShareCombo) = default;
};

inline constexpr int kAccessCount = 3;
inline constexpr int kShareModeCount = 5;
inline constexpr int kShareComboCount = kAccessCount * kShareModeCount;

constexpr bool is_valid(Access access) { return static_cast<int>(access) < kAccessCount; }
constexpr bool is_valid(ShareMode mode) { return static_cast<int>(mode) < kShareModeCount; }

// Combos numbered mode-major: compatibility read, write, read/write, deny-all read, ...
constexpr int combo_index(ShareCombo combo) {
    return static_cast<int>(combo.mode) * kAccessCount + static_cast<int>(combo.access);
}
constexpr ShareCombo combo_at(int index) {
    return {static_cast<Access>(index % kAccessCount), static_cast<ShareMode>(index / kAccessCount)};
}

// A compatibility-mode read open of a file with the read-only attribute
// behaves as a deny-write one; everything else stays as asked.
constexpr ShareCombo effective_combo(Access access, ShareMode mode, bool read_only_file) {
    if (mode == ShareMode::compatibility && access == Access::read && read_only_file)
        return {access, ShareMode::deny_write};
    return {access, mode};
}

// What the open `second` meets when `first` is already open.
ShareRule share_rule(ShareCombo first, ShareCombo second);

} // namespace winsys::dos
