// Copy, delete and move of files and trees: merging, and nothing left half
// done when a DOS call fails on the way.
#include <gtest/gtest.h>

#include "filing/file_primitives.h"
#include "tests/filing/filing_machine.h"

namespace ordano::testing {
namespace {

using filing::CopyMode;
using winsys::FaultAction;
using winsys::FaultOp;
using winsys::FaultPlan;

// Runs the three copy modes in turn against one target that already holds A.TXT; the old and new
// contents tell which mode wrote it.
TEST(FilePrimitives, CopyTreeMergesInModeTwoAndRefusesInModeZero) {
    FilingMachine m;
    m.make_directory("C:\\SRC");
    m.make_directory("C:\\SRC\\SUB");
    m.put("C:\\SRC\\A.TXT", "new a");
    m.put("C:\\SRC\\B.TXT", "new b");
    m.put("C:\\SRC\\SUB\\C.TXT", "new c");
    m.make_directory("C:\\DST");
    m.put("C:\\DST\\A.TXT", "old a");
    m.inside([&](filing::KestfilState& s) {
        auto refused = filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::new_target);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), filing::MessageId::already_exists);
        // Merging adds what is missing and keeps what is there: B.TXT and SUB\C.TXT arrive, while
        // A.TXT still reads "old a". The overwrite below then changes it to "new a".
        ASSERT_TRUE(filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::merge));
    });
    EXPECT_EQ(m.get("C:\\DST\\A.TXT"), "old a");
    EXPECT_EQ(m.get("C:\\DST\\B.TXT"), "new b");
    EXPECT_EQ(m.get("C:\\DST\\SUB\\C.TXT"), "new c");
    m.inside([&](filing::KestfilState& s) { ASSERT_TRUE(filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::overwrite)); });
    EXPECT_EQ(m.get("C:\\DST\\A.TXT"), "new a");
}

TEST(FilePrimitives, AFailedCopyLeavesNoTarget) {
    FilingMachine m;
    // The loop expects a failure at the first, second and third write, so the file and the tree
    // must each be big enough to take at least three writes.
    m.put("C:\\BIG.DAT", std::string(5000, 'x'));
    m.make_directory("C:\\TREE");
    m.put("C:\\TREE\\ONE.DAT", "1");
    m.put("C:\\TREE\\TWO.DAT", std::string(3000, '2'));
    // Each write of each copy fails in turn.
    auto fail_write = [&](int nth) {
        // Armed anew before each copy, so that nth counts that copy's writes and not those of the
        // one before.
        m.machine().faults().arm(FaultPlan{winsys::mask_of(FaultOp::write), nth, FaultAction::fail, 39});
    };
    for (int nth = 1; nth <= 3; ++nth) {
        fail_write(nth);
        m.inside([&](filing::KestfilState& s) {
            EXPECT_FALSE(filing::copy_file(s, "C:\\BIG.DAT", "C:\\COPY.DAT", CopyMode::new_target)) << nth;
        });
        fail_write(nth);
        m.inside([&](filing::KestfilState& s) {
            // Files copied before the failing write must be taken back too, until the TREE
            // directory itself is gone from A:.
            EXPECT_FALSE(filing::copy_tree(s, "C:\\TREE", "A:\\TREE", CopyMode::new_target)) << nth;
        });
        // Disarmed before the checks and the next round, so a plan that never fired cannot hit a
        // later call.
        m.machine().faults().disarm();
        EXPECT_FALSE(m.exists("C:\\COPY.DAT")) << nth;
        EXPECT_FALSE(m.exists("A:\\TREE")) << nth;
    }
    // The same copy now succeeds in the mode that refuses an existing target, so the failures left
    // neither remains on A: nor damage in the source.
    m.inside([&](filing::KestfilState& s) { EXPECT_TRUE(filing::copy_tree(s, "C:\\TREE", "A:\\TREE", CopyMode::new_target)); });
    EXPECT_EQ(m.get("A:\\TREE\\TWO.DAT"), std::string(3000, '2'));
}

TEST(FilePrimitives, AFailedMoveRestoresTheSource) {
    FilingMachine m;
    m.put("C:\\DOC.TXT", "document");
    m.make_directory("C:\\TREE");
    m.put("C:\\TREE\\ONE.DAT", "1");
    m.put("C:\\TREE\\TWO.DAT", "2");
    // Across drives the source is deleted after the copy; that delete fails.
    m.machine().faults().arm(FaultPlan{winsys::mask_of(FaultOp::remove), 1, FaultAction::fail, 5});
    m.inside([&](filing::KestfilState& s) {
        // The first delete is the source's and fails with DOS error 5, reported as access_denied.
        // The finished copy on A: must then be removed, a later delete that the plan lets through.
        auto moved = filing::move_file(s, "C:\\DOC.TXT", "A:\\DOC.TXT", false);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error(), filing::MessageId::access_denied);
    });
    EXPECT_EQ(m.get("C:\\DOC.TXT"), "document");
    EXPECT_FALSE(m.exists("A:\\DOC.TXT"));

    // With the second delete failing, one source file is already gone, so undoing the move means
    // bringing that file back as well as removing A:\TREE.
    m.machine().faults().arm(FaultPlan{winsys::mask_of(FaultOp::remove), 2, FaultAction::fail, 5});
    m.inside([&](filing::KestfilState& s) { EXPECT_FALSE(filing::move_tree(s, "C:\\TREE", "A:\\TREE", false)); });
    m.machine().faults().disarm();
    EXPECT_EQ(m.get("C:\\TREE\\ONE.DAT"), "1");
    EXPECT_EQ(m.get("C:\\TREE\\TWO.DAT"), "2");
    EXPECT_FALSE(m.exists("A:\\TREE"));

    m.inside([&](filing::KestfilState& s) {
        ASSERT_TRUE(filing::move_tree(s, "C:\\TREE", "A:\\TREE", false));
        // This move stays on one drive, unlike the tree's move from C: to A: above.
        ASSERT_TRUE(filing::move_file(s, "C:\\DOC.TXT", "C:\\MOVED.TXT", false));
    });
    EXPECT_FALSE(m.exists("C:\\TREE"));
    EXPECT_EQ(m.get("A:\\TREE\\TWO.DAT"), "2");
    EXPECT_EQ(m.get("C:\\MOVED.TXT"), "document");
}

TEST(FilePrimitives, MovesAndDeletesRespectTargetsAndTheCurrentDirectory) {
    FilingMachine m;
    m.put("C:\\A.TXT", "a");
    m.put("C:\\B.TXT", "b");
    m.inside([&](filing::KestfilState& s) {
        auto refused = filing::move_file(s, "C:\\A.TXT", "C:\\B.TXT", false);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), filing::MessageId::already_exists);
        // The last argument is the replace flag: the same move that was refused with false now
        // puts A.TXT's content under B.TXT.
        ASSERT_TRUE(filing::move_file(s, "C:\\A.TXT", "C:\\B.TXT", true));
    });
    EXPECT_EQ(m.get("C:\\B.TXT"), "a");

    m.make_directory("C:\\OLD");
    m.make_directory("C:\\OLD\\INNER");
    m.put("C:\\OLD\\INNER\\F.TXT", "f");
    // DOS does not remove a current directory, so delete_tree has to deal with the machine
    // standing inside the tree it deletes.
    ASSERT_EQ(winsys::crt::chdir("C:\\OLD\\INNER"), 0);
    m.inside([&](filing::KestfilState& s) {
        ASSERT_TRUE(filing::delete_tree(s, "C:\\OLD"));
        EXPECT_TRUE(filing::delete_tree(s, "C:\\OLD")); // missing counts as deleted
    });
    EXPECT_FALSE(m.exists("C:\\OLD"));
}

// OS/2 mode without its library makes copy, delete and move fail, and the checks at the end show
// that the files were not touched.
TEST(FilePrimitives, InOs2ModeTheyNeedTheOs2Library) {
    FilingMachine m({.os2 = true});
    m.put("C:\\A.TXT", "a");
    m.inside([&](filing::KestfilState& s) {
        auto copied = filing::copy_file(s, "C:\\A.TXT", "C:\\B.TXT", CopyMode::new_target);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error(), filing::MessageId::file_error);
        EXPECT_FALSE(filing::delete_file(s, "C:\\A.TXT"));
        EXPECT_FALSE(filing::move_file(s, "C:\\A.TXT", "C:\\C.TXT", false));
    });
    EXPECT_TRUE(m.exists("C:\\A.TXT"));
    EXPECT_FALSE(m.exists("C:\\B.TXT"));
}

} // namespace
} // namespace ordano::testing
