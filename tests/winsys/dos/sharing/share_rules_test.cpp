/*
 * Checks the sharing rules as plain functions, with no files or locks, so a failure here points at
 * the rules and not at the locking. Three tests walk ordered pairs of combos by index through
 * combo_at. Two of them split the pairs by whether compatibility mode is involved and compare
 * share_rule with a condition worked out separately; the third swaps the two sides. The last test
 * feeds effective_combo a few chosen cases.
 */
#include "winsys/dos/sharing/share_rules.h"

#include <gtest/gtest.h>

namespace winsys::dos {
namespace {

// Tells whether an open in this mode shuts out another open with the given access. Read-write
// counts as both reading and writing, so deny_read and deny_write each refuse it.
bool denies(ShareMode mode, Access access) {
    const bool reads = access != Access::write;
    const bool writes = access != Access::read;
    switch (mode) {
    case ShareMode::deny_all:
        return true;
    case ShareMode::deny_write:
        return writes;
    case ShareMode::deny_read:
        return reads;
    default:
        return false;
    }
}

TEST(ShareRules, OutsideCompatibilityEitherSideMayDenyTheOther) {
    for (int first = 0; first < kShareComboCount; ++first) {
        for (int second = 0; second < kShareComboCount; ++second) {
            const ShareCombo a = combo_at(first);
            const ShareCombo b = combo_at(second);
            if (a.mode == ShareMode::compatibility || b.mode == ShareMode::compatibility) continue;
            // Both directions count. A deny-write reader against a read-write, deny-none open
            // conflicts through the first term; with the two swapped, it conflicts through the
            // second.
            const bool conflict = denies(a.mode, b.access) || denies(b.mode, a.access);
            EXPECT_EQ(share_rule(a, b), conflict ? ShareRule::denied : ShareRule::allowed)
                << "first " << first << " second " << second;
        }
    }
}

TEST(ShareRules, CompatibilityCoexistsOnlyWithItselfWithinOneOwner) {
    for (int first = 0; first < kShareComboCount; ++first) {
        for (int second = 0; second < kShareComboCount; ++second) {
            const ShareCombo a = combo_at(first);
            const ShareCombo b = combo_at(second);
            // Counts the compatibility sides: 0 is left to the test above, 1 is denied whatever
            // the accesses are, and 2 depends on the owner.
            const int compat = (a.mode == ShareMode::compatibility) + (b.mode == ShareMode::compatibility);
            if (compat == 0) continue;
            EXPECT_EQ(share_rule(a, b), compat == 2 ? ShareRule::same_owner : ShareRule::denied)
                << "first " << first << " second " << second;
        }
    }
}

// The order of two opens never matters: racing claims rely on it.
TEST(ShareRules, TableIsSymmetric) {
    for (int first = 0; first < kShareComboCount; ++first)
        for (int second = 0; second < kShareComboCount; ++second)
            EXPECT_EQ(share_rule(combo_at(first), combo_at(second)),
                      share_rule(combo_at(second), combo_at(first)))
                << "first " << first << " second " << second;
}

TEST(ShareRules, ReadOnlyAttributeTurnsOnlyCompatibilityReadsIntoDenyWrite) {
    struct Case {
        Access access;
        ShareMode mode;
        bool read_only_file;
        ShareCombo expected;
    };
    // Each later row changes one input of the first: the file attribute, then the access twice,
    // then the mode. Only the first row is converted, and its access stays the same.
    const Case cases[] = {
        {Access::read, ShareMode::compatibility, true, {Access::read, ShareMode::deny_write}},
        {Access::read, ShareMode::compatibility, false, {Access::read, ShareMode::compatibility}},
        {Access::read_write, ShareMode::compatibility, true, {Access::read_write, ShareMode::compatibility}},
        {Access::write, ShareMode::compatibility, true, {Access::write, ShareMode::compatibility}},
        {Access::read, ShareMode::deny_none, true, {Access::read, ShareMode::deny_none}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effective_combo(c.access, c.mode, c.read_only_file), c.expected)
            << int(c.access) << "/" << int(c.mode) << "/" << c.read_only_file;
}

} // namespace
} // namespace winsys::dos
