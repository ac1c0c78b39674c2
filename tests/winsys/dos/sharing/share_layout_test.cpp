// The lock layout: slots that stand for several combos, and the ranges a
// claim asks about, checked against the sharing table byte by byte.
#include "winsys/dos/sharing/share_lock_layout.h"

#include <gtest/gtest.h>

#include "tests/winsys/dos/sharing/share_test_names.h"

namespace winsys::dos {
namespace {

using namespace share_layout;
using ordano::testing::describe;

bool in_ranges(const ConflictRanges& ranges, off_t byte) {
    for (const LockRange& range : ranges)
        if (byte >= range.start && byte < range.end()) return true;
    return false;
}

TEST(ShareLayout, CombosSharingASlotMeetTheSameRules) {
    for (int a = 0; a < kShareComboCount; ++a)
        for (int b = 0; b < kShareComboCount; ++b) {
            if (a == b || slot_of(combo_at(a)) != slot_of(combo_at(b))) continue;
            for (int other = 0; other < kShareComboCount; ++other)
                EXPECT_EQ(share_rule(combo_at(a), combo_at(other)), share_rule(combo_at(b), combo_at(other)))
                    << describe(combo_at(a)) << " / " << describe(combo_at(b)) << " vs "
                    << describe(combo_at(other));
        }
}

// Every holder byte a claim must meet is inside its ranges, no byte of a
// holder it may coexist with is, and there are at most two ranges.
TEST(ShareLayout, ConflictRangesCoverExactlyTheConflictingHolders) {
    const std::uint64_t mine = owner_key(1234, 7);
    const std::uint64_t other = owner_key(1234, 8);
    const std::uint64_t elsewhere = owner_key(99, 7);
    for (int index = 0; index < kShareComboCount; ++index) {
        const ShareCombo claim = combo_at(index);
        const ConflictRanges ranges = conflict_ranges(claim, mine);
        EXPECT_LE(ranges.size(), 2u) << describe(claim);
        EXPECT_FALSE(in_ranges(ranges, kGate.start)) << "the gate is no holder";
        for (int held = 0; held < kShareComboCount; ++held) {
            const ShareCombo holder = combo_at(held);
            const ShareRule rule = share_rule(holder, claim);
            for (std::uint64_t key : {mine, other, elsewhere}) {
                const bool conflicts = rule == ShareRule::denied || (rule == ShareRule::same_owner && key != mine);
                EXPECT_EQ(in_ranges(ranges, own_byte(holder, key).start), conflicts)
                    << describe(claim) << " meeting " << describe(holder) << " key " << key;
                EXPECT_EQ(ranges.meets(own_byte(holder, key)), conflicts);
            }
        }
        EXPECT_TRUE(ranges.meets({0, 0})) << "a lock over the whole file meets every claim";
    }
}

} // namespace
} // namespace winsys::dos
