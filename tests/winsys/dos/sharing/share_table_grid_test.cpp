// Every (access, mode) of a first open against every (access, mode) of a
// second one, enforced for real: the second open's outcome must match the table.
#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/sharing/child_process.h"
#include "tests/winsys/dos/sharing/share_test_names.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos {
namespace {

using ordano::testing::describe;
using ordano::testing::open_for;
using ordano::testing::run_in_child;
using ordano::testing::ScratchDir;

// Who makes the second open, as seen from the holder of the first claim.
enum class SecondOpener { other_owner, same_owner, other_process };

constexpr ShareOwner kFirstOwner = 7;

// A same_owner rule lets the second open in only when it comes from the same process with the same
// owner number.
bool second_may_open(ShareRule rule, SecondOpener who) {
    return rule == ShareRule::allowed || (rule == ShareRule::same_owner && who == SecondOpener::same_owner);
}

// What the second open met: none or the error.
DosError second_open(ShareTable& table, const std::filesystem::path& file, ShareCombo combo,
                     SecondOpener who) {
    // The claim is released when this returns, so each cell of the grid meets the first claim
    // alone and not the one from the cell before.
    auto attempt = [&]() {
        const UniqueFd fd = open_for(file, combo.access);
        // Another process uses the same owner number: it must still count as another owner.
        const ShareOwner owner = who == SecondOpener::other_owner ? kFirstOwner + 1 : kFirstOwner;
        auto claim = table.claim(fd.get(), owner, combo.access, combo.mode, false);
        return claim ? DosError::none : claim.error();
    };
    if (who != SecondOpener::other_process) return attempt();
    // The child can hand back only a number, so the error travels as its exit status and is cast
    // back here. The host keeps just eight bits of that status, so the error values used must fit
    // in them.
    return static_cast<DosError>(run_in_child([&] { return static_cast<int>(attempt()); }));
}

// Holds one first claim for a whole row and tries each second combo against it. The row's claim is
// released at the end of the outer pass, before the next combo is claimed.
void expect_whole_table(SecondOpener who) {
    ScratchDir dir;
    const auto file = dir / "SHARED.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    for (int first_index = 0; first_index < kShareComboCount; ++first_index) {
        const ShareCombo first = combo_at(first_index);
        const UniqueFd first_fd = open_for(file, first.access);
        // A claim left behind by the previous row would distort this one, so the file must be free
        // first. Merely having first_fd open does not count, as it carries no claim yet.
        ASSERT_FALSE(table.is_open_anywhere(first_fd.get())) << "left over before " << describe(first);
        auto held = table.claim(first_fd.get(), kFirstOwner, first.access, first.mode, false);
        ASSERT_TRUE(held) << describe(first);
        for (int second_index = 0; second_index < kShareComboCount; ++second_index) {
            const ShareCombo second = combo_at(second_index);
            // For example, a deny-write reader followed by a read-write, deny-none open expects a
            // violation from every kind of opener, while two compatibility opens expect success
            // only for same_owner.
            const bool expected = second_may_open(share_rule(first, second), who);
            EXPECT_EQ(second_open(table, file, second, who),
                      expected ? DosError::none : DosError::sharing_violation)
                << describe(first) << " then " << describe(second);
        }
    }
}

TEST(ShareTableGrid, AnotherOwnerInTheSameProcess) { expect_whole_table(SecondOpener::other_owner); }

// The only run in which a same_owner rule is expected to let the second open in.
TEST(ShareTableGrid, TheSameOwner) { expect_whole_table(SecondOpener::same_owner); }

TEST(ShareTableGrid, AnotherHostProcess) { expect_whole_table(SecondOpener::other_process); }

// Two readers of a read-only file share it in compatibility mode, whoever
// they are; writers and compatibility writers are kept out.
TEST(ShareTableGrid, ReadOnlyFileTurnsCompatibilityReadsIntoDenyWrite) {
    struct Case {
        ShareCombo first;
        ShareCombo second;
        bool second_opens;
    };
    constexpr ShareCombo kCompatRead{Access::read, ShareMode::compatibility};
    // Both claims are told the file is read-only, so kCompatRead acts as a deny-write read. That
    // admits the readers in rows one and two and refuses the writers in rows three and four. In
    // the last row the read-write holder stays in compatibility mode, which the converted read
    // cannot join.
    const Case cases[] = {
        {kCompatRead, kCompatRead, true},
        {kCompatRead, {Access::read, ShareMode::deny_none}, true},
        {kCompatRead, {Access::read_write, ShareMode::deny_none}, false},
        {kCompatRead, {Access::read_write, ShareMode::compatibility}, false},
        {{Access::read, ShareMode::deny_none}, kCompatRead, true},
        {{Access::read_write, ShareMode::compatibility}, kCompatRead, false},
    };
    ScratchDir dir;
    const auto file = dir / "READONLY.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    for (const Case& c : cases) {
        const UniqueFd first_fd = open_for(file, c.first.access);
        auto first = table.claim(first_fd.get(), 1, c.first.access, c.first.mode, true);
        ASSERT_TRUE(first) << describe(c.first);
        const UniqueFd second_fd = open_for(file, c.second.access);
        // Owner 2 differs from the holder's 1, so two unconverted compatibility reads would be
        // refused. The first row can pass only if the conversion took place.
        auto second = table.claim(second_fd.get(), 2, c.second.access, c.second.mode, true);
        EXPECT_EQ(second.ok(), c.second_opens) << describe(c.first) << " then " << describe(c.second);
    }
}

} // namespace
} // namespace winsys::dos
