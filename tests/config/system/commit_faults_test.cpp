// A commit interrupted at any DOS operation, by an error or by the end of the
// process, leaves the editors file complete: the old one or the merged one.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/config/system/system_fixture.h"

namespace ordano::testing {
namespace {

using config::EditorRecord;

// Checks that a commit is all or nothing by breaking it at its first file operation, then its
// second, and so on until one commit runs through untouched. Each round restores the old file,
// logs the same two changes and commits with a fault armed; the editors file must then equal
// either this text or the merged text. One test makes the operation fail and the other ends the
// process there, in a forked child.
const std::string kOldEditors = "48:name=Letter:id=LETTER:edit=letter.exe:\r\n49:name=Memo:id=MEMO:edit=memo.exe:\r\n";

class CommitFaults : public AnnaTablesTest {
  protected:
    // Files left by an interrupted round would otherwise feed into the next one. Removing a file
    // that does not exist is no error here.
    void reset_files() {
        write_file(kAnnaEditors, kOldEditors);
        for (const char* leftover : {"DOC.LOG", "DOC.TMP", "DOC.BAK"})
            std::filesystem::remove(machine_.host(std::string(kAnnaDirectory) + "\\" + leftover));
    }
    // Logs the addition of Draft and the deletion of Memo.
    void change() {
        EditorRecord draft = editor("Draft", "DRAFT", 60);
        set_text(draft.edit, "draft.exe");
        EditorRecord memo = editor("Memo", "MEMO", 49);
        ASSERT_TRUE(add(&draft));
        ASSERT_TRUE(remove(&memo));
    }
    // The expected result comes from a commit without faults instead of being spelled out, so the
    // tests do not depend on how the merge lays out its text.
    std::string merged_editors() {
        reset_files();
        change();
        EXPECT_TRUE(commit());
        return read_file(kAnnaEditors);
    }
};

TEST_F(CommitFaults, AFailingOperationLeavesTheOldFile) {
    const std::string merged = merged_editors();
    ASSERT_NE(merged, kOldEditors);
    bool completed = false;
    // With n = 3, two operations succeed and the third fails. The bound of 40 only keeps the loop
    // finite; the check after it demands that some round got past the last operation.
    for (int n = 1; n < 40 && !completed; ++n) {
        reset_files();
        change();
        // Armed only after change(), so that the count starts with the commit's own operations.
        machine_.machine().faults().arm({.ops = winsys::kFileMutations, .nth = n});
        BOOL committed = commit();
        completed = !machine_.machine().faults().hit();
        machine_.machine().faults().disarm();
        EXPECT_EQ(committed, completed) << n;
        std::string now = read_file(kAnnaEditors);
        EXPECT_TRUE(now == kOldEditors || now == merged) << "fault at operation " << n << ":\n" << now;
        if (completed) {
            EXPECT_EQ(now, merged);
        }
        EXPECT_FALSE(file_exists(std::string(kAnnaDirectory) + "\\DOC.TMP")) << n;
    }
    EXPECT_TRUE(completed);
}

TEST_F(CommitFaults, AnEndedProcessLeavesAWholeFile) {
    const std::string merged = merged_editors();
    bool completed = false;
    for (int n = 1; n < 40 && !completed; ++n) {
        reset_files();
        change();
        // The child inherits the pending changes in its copy of memory but works on the same files
        // on disk, so the parent can inspect what it left. The fault is armed in the child alone.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            machine_.machine().faults().arm(
                {.ops = winsys::kFileMutations, .nth = n, .action = winsys::FaultAction::end_process});
            // _exit skips destructors and exit handlers, which would otherwise run the fixture's
            // cleanup a second time from the child.
            _exit(commit() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        completed = WEXITSTATUS(status) == 0;
        if (!completed) {
            // A status of 1 would mean that commit returned failure instead of being ended by the
            // fault, so it must not pass as an interruption.
            ASSERT_EQ(WEXITSTATUS(status), winsys::kFaultExitStatus);
        }
        std::string now = read_file(kAnnaEditors);
        EXPECT_TRUE(now == kOldEditors || now == merged) << "ended at operation " << n << ":\n" << now;
    }
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace ordano::testing
