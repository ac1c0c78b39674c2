#include "winsys/dos/sharing/share_lock_layout.h"

namespace winsys::dos::share_layout {
namespace {

// One combo that stands for each slot (all the combos of a slot meet the
// same rules, which the tests check).
constexpr std::array<ShareCombo, kSlotCount> representatives() {
    std::array<ShareCombo, kSlotCount> chosen{};
    for (int index = kShareComboCount - 1; index >= 0; --index)
        chosen[static_cast<std::size_t>(slot_of(combo_at(index)))] = combo_at(index);
    return chosen;
}
constexpr std::array<ShareCombo, kSlotCount> kRepresentatives = representatives();

} // namespace

void ConflictRanges::add(LockRange range) {
    if (range.length == 0) return;
    if (count_ > 0 && ranges_[count_ - 1].end() == range.start) {
        ranges_[count_ - 1].length += range.length;
        return;
    }
    ranges_[count_++] = range; // at most one per slot, plus the owner's gap
}

LockRange ConflictRanges::hull() const {
    if (count_ == 0) return {};
    return {ranges_[0].start, ranges_[count_ - 1].end() - ranges_[0].start};
}

bool ConflictRanges::meets(LockRange held) const {
    for (const LockRange& range : *this) {
        const bool before = held.length != 0 && held.end() <= range.start;
        if (!before && held.start < range.end()) return true;
    }
    return false;
}

ConflictRanges conflict_ranges(ShareCombo mine, std::uint64_t owner_key) {
    ConflictRanges ranges;
    const auto key = static_cast<off_t>(owner_key);
    for (int index = 0; index < kSlotCount; ++index) {
        const LockRange holders = slot_range(static_cast<Slot>(index));
        switch (share_rule(kRepresentatives[static_cast<std::size_t>(index)], mine)) {
        case ShareRule::allowed:
            break;
        case ShareRule::denied:
            ranges.add(holders);
            break;
        case ShareRule::same_owner: // everyone in the slot but our own owner's byte
            ranges.add({holders.start, key});
            ranges.add({holders.start + key + 1, holders.length - key - 1});
            break;
        }
    }
    return ranges;
}

} // namespace winsys::dos::share_layout
