/*
 * Checks the injector that makes a chosen file operation fail, write short or end the process. It
 * is armed with a set of operation kinds and a count, from a struct or from text; after that each
 * check call reports one operation and returns a fault when it is due.
 */
#include "winsys/base/faults/fault_injector.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winsys {
namespace {

TEST(FaultInjector, HitsOnlyTheNthOperationOfTheChosenKinds) {
    FaultInjector faults;
    faults.arm({.ops = FaultOp::write | FaultOp::rename, .nth = 3, .error = 39});
    EXPECT_FALSE(faults.check(FaultOp::write));
    EXPECT_FALSE(faults.check(FaultOp::create)); // not counted
    EXPECT_FALSE(faults.check(FaultOp::rename));
    // Write, rename, write: this is the third counted operation, as create is not in the set.
    auto fault = faults.check(FaultOp::write);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->action, FaultAction::fail);
    EXPECT_EQ(fault->error, 39);
    EXPECT_FALSE(faults.check(FaultOp::write)); // only once
    EXPECT_TRUE(faults.hit());
    // Counting goes on after the hit: three writes and one rename.
    EXPECT_EQ(faults.counted(), 4);
}

TEST(FaultInjector, ShortWriteAppliesOnlyToWrites) {
    FaultInjector faults;
    faults.arm({.ops = kFileMutations, .nth = 1, .action = FaultAction::short_write,
                .short_bytes = 7, .repeat = true});
    // A rename cannot be cut short, so the fault turns into a plain failure; with repeat set, the
    // next operation is hit as well.
    EXPECT_EQ(faults.check(FaultOp::rename)->action, FaultAction::fail);
    auto fault = faults.check(FaultOp::write);
    EXPECT_EQ(fault->action, FaultAction::short_write);
    EXPECT_EQ(fault->short_bytes, 7u);
}

TEST(FaultInjector, EndProcessEndsAtTheNthOperation) {
    // The fault ends the calling process, so it is tried in a child and the exit status tells the
    // outcome.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FaultInjector faults;
        faults.arm({.ops = mask_of(FaultOp::remove), .nth = 2, .action = FaultAction::end_process});
        faults.check(FaultOp::remove);
        faults.check(FaultOp::remove);
        _exit(0); // not reached
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kFaultExitStatus);
}

TEST(FaultInjector, ArmsFromText) {
    // The parts are kinds, count, action and an optional error code. Kinds are joined with "+",
    // and the count starts at 1, so 0 is refused.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"write:2:fail:39", true}, {"files:1:exit", true}, {"create+rename:4:short", true},
                 {"write:0:fail", false},   {"disk:1:fail", false}, {"write:1:explode", false},
                 {"write", false},          {"write:1:fail:99999", false}};
    for (const Case& c : cases) {
        FaultInjector faults;
        EXPECT_EQ(faults.arm_from_text(c.text), c.valid) << c.text;
    }
    FaultInjector faults;
    ASSERT_TRUE(faults.arm_from_text("write:2:fail:39"));
    EXPECT_FALSE(faults.check(FaultOp::write));
    EXPECT_EQ(faults.check(FaultOp::write)->error, 39);
}

} // namespace
} // namespace winsys
