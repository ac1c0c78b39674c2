// Claims racing for one file, between host processes and between threads:
// two conflicting claims must never both be granted.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <barrier>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/sharing/child_process.h"
#include "tests/winsys/dos/sharing/share_test_names.h"
#include "winsys/dos/sharing/share_lock_layout.h"
#include "winsys/dos/sharing/share_modes.h"
#include "winsys/dos/sharing/share_rules.h"

namespace winsys::dos {
namespace {

using ordano::testing::ChildHolder;
using ordano::testing::describe;
using ordano::testing::open_for;
using ordano::testing::ScratchDir;

// One side of a race: the access and mode it opens with, and the owner number it passes to the
// claim.
struct Contender {
    ShareCombo combo;
    ShareOwner owner;
};

// Conflicting pairs; compatibility mode with one owner number in two
// processes is a conflict too.
const std::pair<Contender, Contender> kConflictingPairs[] = {
    {{{Access::read_write, ShareMode::deny_all}, 1}, {{Access::read_write, ShareMode::deny_all}, 2}},
    {{{Access::read, ShareMode::deny_write}, 1}, {{Access::read_write, ShareMode::deny_none}, 2}},
    {{{Access::read, ShareMode::compatibility}, 1}, {{Access::read, ShareMode::compatibility}, 1}},
};

// Both outcomes of a round, as the winner count and whether every loser met
// a sharing violation (rather than some other failure).
struct RoundOutcome {
    int winners = 0;
    bool losers_saw_violation = true;
    // Folds in one contender's result. One none and one sharing_violation leave a single winner
    // and the flag true; any other error clears the flag, and nothing sets it again.
    void add(DosError error) {
        if (error == DosError::none)
            ++winners;
        else if (error != DosError::sharing_violation)
            losers_saw_violation = false;
    }
};

// Each round forks two children that open the file, wait for a start byte and then claim. A round
// passes only with exactly one winner, so it also catches the case where both sides back off.
TEST(ShareRace, HostProcessesNeverBothWinAndOneAlwaysDoes) {
    constexpr int kRounds = 60;
    ScratchDir dir;
    const auto file = dir / "RACED.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    for (const auto& [a, b] : kConflictingPairs) {
        for (int round = 0; round < kRounds; ++round) {
            // The socket pair is the starting signal. The children inherit it through the fork;
            // SOCK_CLOEXEC would close it only on starting another program.
            int start[2];
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, start), 0);
            auto contend = [&, start_read = start[1]](const Contender& me) {
                // The returned callable keeps its own copies of start_read and me, while file and
                // table are reached by reference and outlive both children.
                return [&, start_read, me] {
                    // Opening comes before the wait, so that the time between the start byte and
                    // the claim holds as little else as possible.
                    const UniqueFd fd = open_for(file, me.combo.access);
                    char go = 0;
                    // A child that gets no start byte reports general_failure, which the round
                    // counts as a wrong kind of loss instead of a fair refusal.
                    if (::read(start_read, &go, 1) != 1) return Result<ShareClaim, DosError>(fail(DosError::general_failure));
                    return table.claim(fd.get(), me.owner, me.combo.access, me.combo.mode, false);
                };
            };
            ChildHolder first(contend(a));
            ChildHolder second(contend(b));
            const char go[2] = {1, 1};
            // Each child reads a single byte, so two bytes release both. A child that is slow to
            // reach its read finds its byte waiting.
            ASSERT_EQ(::write(start[0], go, 2), 2); // both start at once
            RoundOutcome outcome;
            // Both outcomes must be in before either finish() call. The winner holds its claim
            // until then, so a slower rival still meets it; an early release could let both win in
            // turn and break the count.
            outcome.add(first.outcome());
            outcome.add(second.outcome());
            ::close(start[0]);
            ::close(start[1]);
            ASSERT_EQ(outcome.winners, 1) << describe(a.combo) << " vs " << describe(b.combo) << " round " << round;
            ASSERT_TRUE(outcome.losers_saw_violation);
            first.finish();
            second.finish();
        }
    }
}

// The same race inside one process, where only the owner number tells the contenders apart. Each
// thread opens its own descriptor, since claims live on open file descriptions.
TEST(ShareRace, ThreadsWithTheirOwnDescriptorsNeverBothWinAndOneAlwaysDoes) {
    constexpr int kRounds = 300;
    ScratchDir dir;
    const auto file = dir / "RACED.DAT";
    ordano::testing::write_host_file(file, "contents");
    ShareTable table;
    for (const auto& [a, b] : kConflictingPairs) {
        if (a.owner == b.owner) continue; // one process: same owner means no conflict
        for (int round = 0; round < kRounds; ++round) {
            std::barrier both(2);
            // Each thread writes only its own slot and the slots are read after both joins, so no
            // mutex is needed. The winning claim stays here until the round ends, even though the
            // thread's descriptor closes earlier, and a late rival still meets it.
            Result<ShareClaim, DosError> results[2] = {fail(DosError::none), fail(DosError::none)};
            auto contend = [&](int slot, Contender me) {
                const UniqueFd fd = open_for(file, me.combo.access);
                both.arrive_and_wait();
                results[slot] = table.claim(fd.get(), me.owner, me.combo.access, me.combo.mode, false);
            };
            std::thread first(contend, 0, a);
            std::thread second(contend, 1, b);
            first.join();
            second.join();
            RoundOutcome outcome;
            for (auto& result : results) outcome.add(result ? DosError::none : result.error());
            ASSERT_EQ(outcome.winners, 1) << describe(a.combo) << " vs " << describe(b.combo) << " round " << round;
            ASSERT_TRUE(outcome.losers_saw_violation);
        }
    }
}

// Where the host lets a claim open the file read-only only, no gate can be
// held; taking before looking must still keep two conflicting claims apart.
TEST(ShareRace, ClaimsWithoutTheGateStillNeverBothWin) {
    constexpr int kRounds = 300;
    ScratchDir dir;
    const auto file = dir / "READONLY.DAT";
    ordano::testing::write_host_file(file, "contents");
    const ShareCombo deny_all{Access::read, ShareMode::deny_all};
    // Goes straight to claim_through with a read-only descriptor instead of through ShareTable.
    // The key joins this process id with the owner number, so owners 1 and 2 count as different
    // holders.
    auto claim_read_only = [&](ShareOwner owner) {
        return detail::claim_through(open_for(file, Access::read), share_layout::owner_key(::getpid(), owner),
                                     deny_all);
    };
    {
        // Checks the plain sequence first: one claim holds and a later one is refused. The held
        // claim ends with this block.
        auto held = claim_read_only(1);
        ASSERT_TRUE(held);
        EXPECT_EQ(claim_read_only(2).error(), DosError::sharing_violation);
    }
    // The claim granted here is a temporary that is released at the end of the statement, so the
    // rounds below start with a free file.
    EXPECT_TRUE(claim_read_only(2)) << "a released or refused claim left a lock behind";

    for (int round = 0; round < kRounds; ++round) {
        std::barrier both(2);
        Result<ShareClaim, DosError> results[2] = {fail(DosError::none), fail(DosError::none)};
        auto contend = [&](int slot) {
            both.arrive_and_wait();
            // Slots 0 and 1 become owners 1 and 2. The open happens inside the call, so here it is
            // part of the race.
            results[slot] = claim_read_only(static_cast<ShareOwner>(slot + 1));
        };
        std::thread first(contend, 0);
        std::thread second(contend, 1);
        first.join();
        second.join();
        RoundOutcome outcome;
        for (auto& result : results) outcome.add(result ? DosError::none : result.error());
        // No winner at all is accepted here. Without the gate, both threads can take their locks
        // first, then each see the other's and withdraw; only two winners would break the rule.
        ASSERT_LE(outcome.winners, 1) << "round " << round;
        ASSERT_TRUE(outcome.losers_saw_violation);
    }
}

} // namespace
} // namespace winsys::dos
