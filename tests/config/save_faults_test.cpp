// A save never loses the configuration: a DOS failure at any step leaves the
// old file, and a process cut off at any step leaves a complete one, old or new.
#include <sys/wait.h>
#include <unistd.h>

#include "tests/config/kestconf_fixture.h"
#include "winsys/base/faults/fault_injector.h"

namespace ordano::testing {
namespace {

using namespace ordano::config;

const char* const kOld =
    "[GENERAL]\r\ndiskspace=500\r\narchive=C:\\ARC\r\narchive_name=Main\r\n"
    "[TOOLS]\r\ncommand=\"C:\\WINDOWS\\CLOCK.EXE\":description=Clock:appl_type=W\r\n"
    "[COMPARTMENTS]\r\nlevel=1:description=Cabinet:iconid=1\r\n"
    "[SERVERS]\r\nname=Search:command=\"C:\\ORDANO\\KESTSRCH.EXE\":needscmdfile=y:iconid=40:appl_type=W\r\n";

constexpr winsys::FaultOpMask kSaveOps =
    winsys::FaultOp::create | winsys::FaultOp::write | winsys::FaultOp::rename | winsys::FaultOp::remove;
// Bounds the search for a save that runs without meeting the fault; reaching it leaves `completed`
// false, and the test fails.
constexpr int kMostSteps = 200;

class SaveFaults : public KestconfTest {
  protected:
    // The added entry stays in the library's memory after the first save. Each later save()
    // therefore writes new_file_ again, even though restore_old has put the old bytes back on
    // disk.
    void SetUp() override {
        add_user("bob", kBobDirectory);
        write_file(kBobConfig, kOld);
        ASSERT_TRUE(log_in("bob"));
        // A change, so that the new file differs from the old one.
        ASSERT_TRUE(lib_.fn<&SFARNOENTRY>(113)());
        ASSERT_TRUE(lib_.fn<&SFARADDENTRY>(108)("Projects", "N:\\PROJECTS"));
        ASSERT_TRUE(save());
        new_file_ = read_file(kBobConfig);
        // With equal files, the comparisons below could not tell a finished save from an untouched
        // one.
        ASSERT_NE(new_file_, kOld);
        restore_old();
    }
    BOOL save() { return lib_.fn<&SFWRITEKESTRANDINI>(35)(); }
    // Removes the backup too, so that a save starts from the same files as the first one did.
    void restore_old() {
        write_file(kBobConfig, kOld);
        winsys::crt::unlink("C:\\USERS\\BOB\\ORDANO.BAK");
    }
    winsys::FaultInjector& faults() { return machine_.machine().faults(); }

    std::string new_file_;
};

TEST_F(SaveFaults, AFailureAtAnyStepLeavesTheOldFile) {
    struct Plan {
        winsys::FaultOpMask ops;
        winsys::FaultAction action;
    } plans[] = {
        {kSaveOps, winsys::FaultAction::fail},
        {winsys::mask_of(winsys::FaultOp::write), winsys::FaultAction::short_write}, // disk full
    };
    for (const Plan& plan : plans) {
        bool completed = false;
        int steps = 0;
        // Moves the fault one operation further each time. If a save makes 6 matching operations,
        // n = 1 to 6 hit and n = 7 does not, which ends the loop with steps = 7.
        for (int n = 1; n <= kMostSteps && !completed; ++n) {
            steps = n;
            faults().arm({.ops = plan.ops, .nth = n, .action = plan.action, .error = 5, .short_bytes = 3});
            BOOL saved = save();
            bool hit = faults().hit();
            faults().disarm();
            std::string now = read_file(kBobConfig);
            // A save may report success although a step failed, but then the new file must be
            // complete. One that reports failure must leave the old bytes and set an error.
            if (saved) {
                EXPECT_EQ(now, new_file_) << "step " << n;
                restore_old();
            } else {
                EXPECT_EQ(now, kOld) << "step " << n << ", error " << last_error();
                EXPECT_NE(last_error(), 0) << "step " << n;
            }
            if (!hit) {
                EXPECT_TRUE(saved) << "step " << n;
                completed = true;
            }
        }
        EXPECT_TRUE(completed);
        // If the mask matched nothing, the first save would already count as complete with steps =
        // 1 and prove nothing.
        EXPECT_GT(steps, 3) << "the save's operations were not seen";
    }
}

TEST_F(SaveFaults, AProcessCutOffAtAnyStepLeavesACompleteFile) {
    bool completed = false;
    int steps = 0;
    for (int n = 1; n <= kMostSteps && !completed; ++n) {
        steps = n;
        restore_old();
        // The child gets its own copy of the library's state, pending change included, but shares
        // the files on disk. The fault is armed only in the child, so the parent can read the
        // result undisturbed.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            faults().arm({.ops = kSaveOps, .nth = n, .action = winsys::FaultAction::end_process});
            // _exit skips the destructors and test teardown that belong to the parent.
            _exit(save() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        int code = WEXITSTATUS(status);
        std::string now = read_file(kBobConfig);
        EXPECT_TRUE(now == kOld || now == new_file_) << "step " << n << ":\n" << now;
        // Any other exit code means the nth operation never came and save() ran to its end, so it
        // must have succeeded with the new file in place.
        if (code != winsys::kFaultExitStatus) {
            EXPECT_EQ(code, 0) << "step " << n;
            EXPECT_EQ(now, new_file_);
            completed = true;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(steps, 3) << "the save's operations were not seen";
    // The library reads what the cut-off saves left.
    ASSERT_TRUE(log_in("bob"));
    // The last round left the new file: Main from kOld and Projects added in SetUp.
    EXPECT_EQ(lib_.fn<&SFARTOTAL>(120)(), 2);
}

} // namespace
} // namespace ordano::testing
