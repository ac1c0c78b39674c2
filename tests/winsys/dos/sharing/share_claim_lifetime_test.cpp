// How long a claim holds, what sees it, and what it must not disturb.
#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include "tests/winsys/dos/sharing/child_process.h"
#include "tests/winsys/dos/sharing/share_test_names.h"
#include "winsys/dos/sharing/ofd_lock.h"
#include "winsys/dos/sharing/share_modes.h"

namespace winsys::dos {
namespace {

using ordano::testing::ChildHolder;
using ordano::testing::open_for;
using ordano::testing::run_in_child;
using ordano::testing::ScratchDir;

class ShareClaimLifetime : public ::testing::Test {
  protected:
    ShareClaimLifetime() { ordano::testing::write_host_file(file_, "contents"); }

    Result<ShareClaim, DosError> claim(ShareOwner owner, ShareMode mode, Access access = Access::read_write) {
        fds_.push_back(open_for(file_, access));
        return table_.claim(fds_.back().get(), owner, access, mode, false);
    }
    bool open_anywhere() { return table_.is_open_anywhere(open_for(file_, Access::read).get()); }

    ScratchDir dir_;
    std::filesystem::path file_ = dir_ / "CLAIMED.DAT";
    ShareTable table_;
    std::vector<UniqueFd> fds_;
};

TEST_F(ShareClaimLifetime, ReleaseAndDestructionLetTheNextOpenIn) {
    auto first = claim(1, ShareMode::deny_all);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->held());
    EXPECT_EQ(claim(2, ShareMode::deny_none).error(), DosError::sharing_violation);
    first->release();
    EXPECT_FALSE(first->held());
    EXPECT_FALSE(open_anywhere());
    {
        auto second = claim(2, ShareMode::deny_all);
        ASSERT_TRUE(second);
        EXPECT_FALSE(claim(1, ShareMode::deny_none));
    }
    EXPECT_TRUE(claim(1, ShareMode::deny_all));
}

TEST_F(ShareClaimLifetime, MovedClaimKeepsTheFileAndMoveAssignmentReleasesTheOldOne) {
    const auto other_file = dir_ / "OTHER.DAT";
    ordano::testing::write_host_file(other_file, "x");
    auto first = claim(1, ShareMode::deny_all);
    ASSERT_TRUE(first);
    ShareClaim moved = std::move(*first);
    EXPECT_FALSE(first->held());
    first->release(); // the empty shell releases nothing
    EXPECT_TRUE(open_anywhere());

    const UniqueFd other_fd = open_for(other_file, Access::read_write);
    auto other = table_.claim(other_fd.get(), 1, Access::read_write, ShareMode::deny_all, false);
    ASSERT_TRUE(other);
    moved = std::move(*other); // drops the claim on CLAIMED.DAT, takes over OTHER.DAT
    EXPECT_FALSE(open_anywhere());
    EXPECT_TRUE(table_.is_open_anywhere(open_for(other_file, Access::read).get()));
}

// A claim refused for a conflict must leave nothing of itself behind.
TEST_F(ShareClaimLifetime, RefusedClaimLeavesNoTrace) {
    auto reader = claim(1, ShareMode::deny_write, Access::read);
    ASSERT_TRUE(reader);
    EXPECT_EQ(claim(2, ShareMode::deny_none, Access::read_write).error(), DosError::sharing_violation);
    EXPECT_EQ(claim(2, ShareMode::compatibility).error(), DosError::sharing_violation);
    reader->release();
    EXPECT_FALSE(open_anywhere());
    EXPECT_TRUE(claim(3, ShareMode::deny_all));
}

TEST_F(ShareClaimLifetime, IsOpenAnywhereSeesClaimsOfThisAndOtherProcesses) {
    EXPECT_FALSE(open_anywhere());
    {
        auto mine = claim(1, ShareMode::deny_none, Access::read);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(open_anywhere());
        EXPECT_EQ(run_in_child([&] { return open_anywhere() ? 1 : 0; }), 1);
    }
    EXPECT_FALSE(open_anywhere());

    ChildHolder child([&] {
        const UniqueFd fd = open_for(file_, Access::write);
        return table_.claim(fd.get(), 1, Access::write, ShareMode::deny_none, false);
    });
    ASSERT_EQ(child.outcome(), DosError::none);
    EXPECT_TRUE(open_anywhere());
    child.finish();
    EXPECT_FALSE(open_anywhere());
}

TEST_F(ShareClaimLifetime, KilledProcessLeavesNoClaimBehind) {
    ChildHolder child([&] {
        const UniqueFd fd = open_for(file_, Access::read_write);
        return table_.claim(fd.get(), 1, Access::read_write, ShareMode::deny_all, false);
    });
    ASSERT_EQ(child.outcome(), DosError::none);
    EXPECT_TRUE(open_anywhere());
    EXPECT_EQ(claim(1, ShareMode::deny_none, Access::read).error(), DosError::sharing_violation);
    child.kill_hard();
    EXPECT_FALSE(open_anywhere());
    EXPECT_TRUE(claim(1, ShareMode::deny_all));
}

// A child forked while a claim is held shares its descriptor until it
// exits or starts a program; releasing must not wait for that.
TEST_F(ShareClaimLifetime, ReleaseHoldsWhileAForkedChildSharesTheDescriptor) {
    auto held = claim(1, ShareMode::deny_all);
    ASSERT_TRUE(held);
    ChildHolder child([] { return Result<ShareClaim, DosError>(ShareClaim{}); });
    ASSERT_EQ(child.outcome(), DosError::none);
    held->release();
    EXPECT_FALSE(open_anywhere());
    EXPECT_TRUE(claim(2, ShareMode::deny_all));
    child.finish();
}

// A claim lives on the caller's own description (or, for a write-only
// descriptor, on one of its own), and outlives the caller's descriptor: other
// processes and other descriptions meet it until it is released.
TEST_F(ShareClaimLifetime, ClaimsThroughTheCallersDescriptorConflictAcrossProcesses) {
    for (Access access : {Access::read, Access::write, Access::read_write}) {
        std::optional<Result<ShareClaim, DosError>> held;
        {
            const UniqueFd caller = open_for(file_, access);
            held.emplace(table_.claim(caller.get(), 1, access, ShareMode::deny_write, false));
            ASSERT_TRUE(*held) << int(access);
        }
        EXPECT_TRUE(open_anywhere()) << int(access);
        EXPECT_EQ(run_in_child([&] {
                      const UniqueFd fd = open_for(file_, Access::write);
                      return table_.claim(fd.get(), 1, Access::write, ShareMode::deny_none, false) ? 1 : 0;
                  }),
                  0)
            << int(access);
        EXPECT_EQ(claim(2, ShareMode::deny_none, Access::read_write).error(), DosError::sharing_violation);
        (*held)->release();
        EXPECT_FALSE(open_anywhere()) << int(access);
        EXPECT_TRUE(claim(2, ShareMode::deny_none, Access::read_write)) << int(access);
    }
}

// Locks are per file, not per name: another name for the file meets the claim.
TEST_F(ShareClaimLifetime, OtherNamesOfTheSameFileConflict) {
    const auto hard_link = dir_ / "LINKED.DAT";
    const auto symlink = dir_ / "SYMLINK.DAT";
    std::filesystem::create_hard_link(file_, hard_link);
    std::filesystem::create_symlink(file_, symlink);
    auto held = claim(1, ShareMode::deny_write, Access::read);
    ASSERT_TRUE(held);
    for (const auto& name : {hard_link, symlink}) {
        const UniqueFd fd = open_for(name, Access::read_write);
        EXPECT_TRUE(table_.is_open_anywhere(fd.get())) << name;
        EXPECT_EQ(table_.claim(fd.get(), 2, Access::read_write, ShareMode::deny_none, false).error(),
                  DosError::sharing_violation)
            << name;
        const UniqueFd reader = open_for(name, Access::read);
        EXPECT_TRUE(table_.claim(reader.get(), 2, Access::read, ShareMode::deny_none, false)) << name;
    }
}

// Programs lock real byte ranges of a file's content (up to 4 GB for DOS,
// anything for a host program); claims must neither see those nor block them.
TEST_F(ShareClaimLifetime, ContentLocksAndClaimsIgnoreEachOther) {
    const UniqueFd content = open_for(file_, Access::read_write);
    constexpr LockRange kHugeContent{0, off_t{1} << 61};
    ASSERT_TRUE(ofd_lock(content.get(), LockKind::exclusive, kHugeContent));
    EXPECT_FALSE(open_anywhere());
    auto held = claim(1, ShareMode::deny_all);
    ASSERT_TRUE(held);

    const UniqueFd other = open_for(file_, Access::read_write);
    ASSERT_TRUE(ofd_unlock(content.get(), kHugeContent));
    EXPECT_TRUE(ofd_lock(other.get(), LockKind::exclusive, kHugeContent)) << "content lock blocked by a claim";
}

// A host program holding a lock over the whole file has it in use.
TEST_F(ShareClaimLifetime, WholeFileLockOfAHostProgramKeepsClaimsOut) {
    constexpr LockRange kWholeFile{0, 0};
    for (LockKind kind : {LockKind::shared, LockKind::exclusive}) {
        const UniqueFd program = open_for(file_, Access::read_write);
        ASSERT_TRUE(ofd_lock(program.get(), kind, kWholeFile));
        EXPECT_TRUE(open_anywhere());
        EXPECT_EQ(claim(1, ShareMode::deny_none, Access::read).error(), DosError::sharing_violation);
        ASSERT_TRUE(ofd_unlock(program.get(), kWholeFile));
        EXPECT_TRUE(claim(1, ShareMode::deny_none, Access::read));
    }
}

TEST_F(ShareClaimLifetime, BadArgumentsAreRefusedCleanly) {
    const UniqueFd fd = open_for(file_, Access::read_write);
    EXPECT_EQ(table_.claim(fd.get(), 1, static_cast<Access>(3), ShareMode::deny_none, false).error(),
              DosError::invalid_access);
    EXPECT_EQ(table_.claim(fd.get(), 1, Access::read, static_cast<ShareMode>(5), false).error(),
              DosError::invalid_access);
    EXPECT_EQ(table_.claim(-1, 1, Access::read, ShareMode::deny_none, false).error(), DosError::invalid_handle);
    const UniqueFd directory{::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    EXPECT_EQ(table_.claim(directory.get(), 1, Access::read, ShareMode::deny_none, false).error(),
              DosError::invalid_handle);
    EXPECT_FALSE(open_anywhere());
    // When the host cannot answer, the file counts as open: nothing is deleted on a guess.
    EXPECT_TRUE(table_.is_open_anywhere(-1));
}

} // namespace
} // namespace winsys::dos
