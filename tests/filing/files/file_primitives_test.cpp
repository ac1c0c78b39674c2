// Copy, delete and move of files and trees: merging, and nothing left half
// done when a DOS call fails on the way.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "filing/files/file_primitives.h"
#include "tests/filing/filing_machine.h"
#include "tests/support/scratch_dir.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::testing {
namespace {

using filing::CopyMode;
using winsys::FaultAction;
using winsys::FaultOp;
using winsys::FaultPlan;

// One target directory goes through refusal, merge and overwrite in that order; A.TXT exists on
// both sides with different text, so its content shows which side won.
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
        // Here DST itself is the obstacle: new_target wants a name that is not yet taken, however
        // little the directory holds.
        auto refused = filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::new_target);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), filing::MessageId::already_exists);
        // Merge goes down into SUB, which DST lacks, and brings B.TXT and C.TXT across, but the
        // A.TXT already there wins over the source's.
        ASSERT_TRUE(filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::merge));
    });
    EXPECT_EQ(m.get("C:\\DST\\A.TXT"), "old a");
    EXPECT_EQ(m.get("C:\\DST\\B.TXT"), "new b");
    EXPECT_EQ(m.get("C:\\DST\\SUB\\C.TXT"), "new c");
    // Overwrite differs from merge in the files both sides have: A.TXT now changes from "old a" to
    // "new a".
    m.inside([&](filing::KestfilState& s) { ASSERT_TRUE(filing::copy_tree(s, "C:\\SRC", "C:\\DST", CopyMode::overwrite)); });
    EXPECT_EQ(m.get("C:\\DST\\A.TXT"), "new a");
}

TEST(FilePrimitives, AFailedCopyLeavesNoTarget) {
    FilingMachine m;
    // The sizes matter: with writes one to three failing in turn, both the 5000-byte file and the
    // tree must need three writes or more, or a round would succeed and break the test.
    m.put("C:\\BIG.DAT", std::string(5000, 'x'));
    m.make_directory("C:\\TREE");
    m.put("C:\\TREE\\ONE.DAT", "1");
    m.put("C:\\TREE\\TWO.DAT", std::string(3000, '2'));
    // Each write of each copy fails in turn.
    auto fail_write = [&](int nth) {
        // Fails write number nth with DOS error 39. It is armed separately for the file and for
        // the tree so that each copy is counted from its own first write.
        m.machine().faults().arm(FaultPlan{winsys::mask_of(FaultOp::write), nth, FaultAction::fail, 39});
    };
    for (int nth = 1; nth <= 3; ++nth) {
        fail_write(nth);
        m.inside([&](filing::KestfilState& s) {
            EXPECT_FALSE(filing::copy_file(s, "C:\\BIG.DAT", "C:\\COPY.DAT", CopyMode::new_target)) << nth;
        });
        fail_write(nth);
        m.inside([&](filing::KestfilState& s) {
            // The tree goes to another drive, and a later write can fail after a whole file has
            // arrived; that file and the new directory must go as well.
            EXPECT_FALSE(filing::copy_tree(s, "C:\\TREE", "A:\\TREE", CopyMode::new_target)) << nth;
        });
        // Removes a plan that may still be waiting, so that neither the next round nor the good
        // copy after the loop meets it.
        m.machine().faults().disarm();
        EXPECT_FALSE(m.exists("C:\\COPY.DAT")) << nth;
        EXPECT_FALSE(m.exists("A:\\TREE")) << nth;
    }
    // Repeating the copy with new_target would be refused if a failed round had left A:\TREE
    // behind.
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
        // The copy to A: is complete when deleting C:\DOC.TXT fails. The move answers with the
        // error of that delete and takes the copy away again, so the document exists once, in its
        // old place.
        auto moved = filing::move_file(s, "C:\\DOC.TXT", "A:\\DOC.TXT", false);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error(), filing::MessageId::access_denied);
    });
    EXPECT_EQ(m.get("C:\\DOC.TXT"), "document");
    EXPECT_FALSE(m.exists("A:\\DOC.TXT"));

    // Failing at the second delete is the harder case: one of the two source files has already
    // been removed and must be restored with its content.
    m.machine().faults().arm(FaultPlan{winsys::mask_of(FaultOp::remove), 2, FaultAction::fail, 5});
    m.inside([&](filing::KestfilState& s) { EXPECT_FALSE(filing::move_tree(s, "C:\\TREE", "A:\\TREE", false)); });
    m.machine().faults().disarm();
    EXPECT_EQ(m.get("C:\\TREE\\ONE.DAT"), "1");
    EXPECT_EQ(m.get("C:\\TREE\\TWO.DAT"), "2");
    EXPECT_FALSE(m.exists("A:\\TREE"));

    // With the fault gone, the same tree moves across drives, and the document is then renamed
    // within C:.
    m.inside([&](filing::KestfilState& s) {
        ASSERT_TRUE(filing::move_tree(s, "C:\\TREE", "A:\\TREE", false));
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
        // Without the replace flag an existing target is refused; the same call with true
        // succeeds, and B.TXT then holds "a".
        auto refused = filing::move_file(s, "C:\\A.TXT", "C:\\B.TXT", false);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), filing::MessageId::already_exists);
        ASSERT_TRUE(filing::move_file(s, "C:\\A.TXT", "C:\\B.TXT", true));
    });
    EXPECT_EQ(m.get("C:\\B.TXT"), "a");

    m.make_directory("C:\\OLD");
    m.make_directory("C:\\OLD\\INNER");
    m.put("C:\\OLD\\INNER\\F.TXT", "f");
    // The current directory is put two levels down in the tree. DOS refuses to remove a current
    // directory, so delete_tree would stop at INNER if it did not first leave it.
    ASSERT_EQ(winsys::crt::chdir("C:\\OLD\\INNER"), 0);
    m.inside([&](filing::KestfilState& s) {
        ASSERT_TRUE(filing::delete_tree(s, "C:\\OLD"));
        EXPECT_TRUE(filing::delete_tree(s, "C:\\OLD")); // missing counts as deleted
    });
    EXPECT_FALSE(m.exists("C:\\OLD"));
}

// The machine runs in OS/2 mode but without ORDOS2. Copy, delete and move must then fail and leave
// the disk as it was, not fall back on the DOS calls.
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

// With ORDOS2 there, a move in OS/2 mode keeps the rules of one under DOS: an
// existing target stays without replace and is replaced whole with it.
TEST(FilePrimitives, InOs2ModeAMoveOntoAnExistingTargetKeepsTheReplaceRule) {
    // Adds the library whose absence makes the calls fail in the test above.
    FilingMachine m({.os2 = true, .ordos2 = true});
    // One row is one move. The expected error also picks the checks: with an error both sides must
    // be unchanged, with nullopt the source must be gone and the target hold its content.
    struct Case {
        const char* what;
        bool tree;
        bool target_exists;
        bool replace;
        // Zero means the attributes are not set at all, so the target keeps those it was made
        // with.
        unsigned target_attributes;
        std::optional<filing::MessageId> error;
    } cases[] = {
        {"file kept", false, true, false, 0, filing::MessageId::already_exists},
        {"file replaced", false, true, true, 0, std::nullopt},
        {"file to a free name", false, false, false, 0, std::nullopt},
        {"system file in the way", false, true, true, winsys::crt::a_system, filing::MessageId::access_denied},
        {"tree kept", true, true, false, 0, filing::MessageId::already_exists},
        {"tree replaced", true, true, true, 0, std::nullopt},
        {"tree to a free name", true, false, true, 0, std::nullopt},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Numbered names keep the rows apart. The first row leaves both FROM1 and TO1 behind,
        // which would disturb the next one if the names were reused.
        ++number;
        const std::string from = "C:\\FROM" + std::to_string(number);
        const std::string to = "C:\\TO" + std::to_string(number);
        // A tree's content is its file F.TXT; the old target also holds OLD.TXT.
        auto content_of = [&](const std::string& path) { return m.get(c.tree ? path + "\\F.TXT" : path); };
        if (c.tree) {
            m.make_directory(from);
            m.put(from + "\\F.TXT", "source");
            if (c.target_exists) {
                m.make_directory(to);
                m.put(to + "\\F.TXT", "target");
                // A file the source does not have tells replacement from merging: F.TXT would read
                // "source" after either, but OLD.TXT survives only a merge.
                m.put(to + "\\OLD.TXT", "old");
            }
        } else {
            m.put(from, "source");
            if (c.target_exists) m.put(to, "target");
        }
        if (c.target_attributes != 0) {
            ASSERT_EQ(winsys::crt::_dos_setfileattr(to.c_str(), c.target_attributes), 0u) << c.what;
        }
        // The result is handed out of the lambda because ASSERT returns from the function it
        // stands in; checked here, a failure ends the test and not just the lambda.
        auto moved = m.inside([&](filing::KestfilState& s) {
            return c.tree ? filing::move_tree(s, from, to, c.replace) : filing::move_file(s, from, to, c.replace);
        });
        if (c.error) {
            ASSERT_FALSE(moved) << c.what;
            EXPECT_EQ(moved.error(), *c.error) << c.what;
            EXPECT_EQ(content_of(from), "source") << c.what;
            // A refused move must not have begun on the target: for the system file this holds
            // even though replace was given.
            EXPECT_EQ(content_of(to), "target") << c.what;
            if (c.tree) {
                EXPECT_TRUE(m.exists(to + "\\OLD.TXT")) << c.what;
            }
        } else {
            ASSERT_TRUE(moved) << c.what << ": " << (moved ? 0 : static_cast<int>(moved.error()));
            EXPECT_FALSE(m.exists(from)) << c.what;
            EXPECT_EQ(content_of(to), "source") << c.what;
            if (c.tree) {
                EXPECT_FALSE(m.exists(to + "\\OLD.TXT")) << c.what;
            }
        }
    }
}

// Mode 0 refuses whatever already has the target's name, before and whatever
// the source is; the target stays as it was.
TEST(FilePrimitives, ACopyToANewTargetRefusesEveryExistingOne) {
    FilingMachine m;
    m.put("C:\\SRC.TXT", "source");
    m.put("C:\\PLAIN.TXT", "plain");
    m.put("C:\\LOCKED.TXT", "locked");
    m.put("C:\\HIDDEN.TXT", "hidden");
    m.make_directory("C:\\FOLDER.TXT");
    // Written past DOS under a lower-case host name. The copy asks for SPELLED.TXT, so the check
    // must find the file whatever its spelling on the host.
    write_host_file(m.host("C:\\") / "spelled.txt", "spelled");
    ASSERT_EQ(winsys::crt::_dos_setfileattr("C:\\LOCKED.TXT", winsys::crt::a_rdonly), 0u);
    ASSERT_EQ(winsys::crt::_dos_setfileattr("C:\\HIDDEN.TXT", winsys::crt::a_hidden), 0u);
    // The rows differ in what stands in the way: a plain, read-only or hidden file, a directory, a
    // host file in other spelling, and the root, which has no directory entry of its own to find.
    struct Case {
        const char* from;
        const char* to;
        filing::MessageId error;
    } cases[] = {
        {"C:\\SRC.TXT", "C:\\PLAIN.TXT", filing::MessageId::already_exists},
        {"C:\\SRC.TXT", "C:\\LOCKED.TXT", filing::MessageId::already_exists},
        {"C:\\SRC.TXT", "C:\\HIDDEN.TXT", filing::MessageId::already_exists},
        {"C:\\SRC.TXT", "C:\\FOLDER.TXT", filing::MessageId::already_exists},
        {"C:\\SRC.TXT", "C:\\SPELLED.TXT", filing::MessageId::already_exists},
        {"C:\\SRC.TXT", "C:\\", filing::MessageId::already_exists},
        {"C:\\MISSING.TXT", "C:\\PLAIN.TXT", filing::MessageId::already_exists},
        {"C:\\MISSING.TXT", "C:\\NEW.TXT", filing::MessageId::not_found},
    };
    m.inside([&](filing::KestfilState& s) {
        for (const Case& c : cases) {
            // The last two rows fix the order of the checks. With both a missing source and a
            // taken target the answer is already_exists, so the target is looked at first;
            // not_found comes only when the target's name is free.
            auto copied = filing::copy_file(s, c.from, c.to, CopyMode::new_target);
            // Inside the lambda a failed ASSERT skips the remaining rows but not the content
            // checks after it.
            ASSERT_FALSE(copied) << c.from << " to " << c.to;
            EXPECT_EQ(copied.error(), c.error) << c.from << " to " << c.to;
        }
    });
    EXPECT_EQ(m.get("C:\\PLAIN.TXT"), "plain");
    EXPECT_EQ(m.get("C:\\LOCKED.TXT"), "locked");
    EXPECT_EQ(m.get("C:\\HIDDEN.TXT"), "hidden");
    // Read under the host's own spelling, so a target replaced by a file with an upper-case name
    // would show up here.
    EXPECT_EQ(read_host_file(m.host("C:\\") / "spelled.txt"), "spelled");
    EXPECT_FALSE(m.exists("C:\\NEW.TXT"));
}

// The target gets the source's attributes without read-only, whether a file
// is copied alone or in a tree, made anew or written over.
TEST(FilePrimitives, ACopyCarriesTheSourcesAttributesButReadOnly) {
    namespace crt = winsys::crt;
    FilingMachine m;
    m.make_directory("C:\\TREE");
    m.put("C:\\OLD.TXT", "old");
    ASSERT_EQ(crt::_dos_setfileattr("C:\\OLD.TXT", crt::a_hidden | crt::a_arch), 0u);
    // attributes go on the source, copied is what the target must show: read-only, hidden and
    // archive together come out as hidden and archive. NONE.TXT expects 0 although DOS marks a
    // newly written file with the archive bit, so the copy has to set the attributes after
    // writing.
    struct Case {
        const char* name;
        unsigned attributes;
        unsigned copied;
    } cases[] = {
        {"ARCHIVE.TXT", crt::a_arch, crt::a_arch},
        {"NONE.TXT", 0, 0},
        {"READONLY.TXT", crt::a_rdonly | crt::a_arch, crt::a_arch},
        {"HIDDEN.TXT", crt::a_hidden, crt::a_hidden},
        {"BOTH.TXT", crt::a_rdonly | crt::a_hidden | crt::a_arch, crt::a_hidden | crt::a_arch},
    };
    for (const Case& c : cases) {
        std::string path = std::string("C:\\TREE\\") + c.name;
        // The content is the file's own name, which the last check uses to recognise the source.
        // Attributes follow the writing, which could otherwise change the archive bit.
        m.put(path, c.name);
        ASSERT_EQ(crt::_dos_setfileattr(path.c_str(), c.attributes), 0u) << c.name;
    }
    auto attributes_of = [](const std::string& path) {
        // Starts at a value that no row expects, so a failed call cannot pass for a match.
        unsigned attributes = 0xFF;
        // EXPECT is needed here, since ASSERT does not compile in a lambda that returns a value.
        EXPECT_EQ(crt::_dos_getfileattr(path.c_str(), &attributes), 0u) << path;
        return attributes;
    };
    m.inside([&](filing::KestfilState& s) {
        // The tree is copied once before the loop; each turn then checks that file in the tree and
        // copies it again alone to the root of A:, so both routes face the same expectations.
        ASSERT_TRUE(filing::copy_tree(s, "C:\\TREE", "A:\\TREE", CopyMode::new_target));
        for (const Case& c : cases) {
            std::string from = std::string("C:\\TREE\\") + c.name;
            EXPECT_EQ(attributes_of(std::string("A:\\TREE\\") + c.name), c.copied) << c.name;
            ASSERT_TRUE(filing::copy_file(s, from, std::string("A:\\") + c.name, CopyMode::new_target)) << c.name;
            EXPECT_EQ(attributes_of(std::string("A:\\") + c.name), c.copied) << c.name;
        }
        // Written over, a hidden target takes the plain source's attributes.
        ASSERT_TRUE(filing::copy_file(s, "C:\\TREE\\ARCHIVE.TXT", "C:\\OLD.TXT", CopyMode::overwrite));
    });
    // The old hidden bit is gone, so the attributes are replaced by the source's and not added to
    // them.
    EXPECT_EQ(attributes_of("C:\\OLD.TXT"), crt::a_arch);
    EXPECT_EQ(m.get("C:\\OLD.TXT"), "ARCHIVE.TXT");
}

} // namespace
} // namespace ordano::testing
