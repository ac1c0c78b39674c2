// A header rewrite never loses or half-writes the header: not when a DOS
// call fails, not when the process dies at any step, and a reader in
// another host process never sees a header being written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/filing/kestfil_api.h"

namespace ordano::testing {
namespace {

using winsys::FaultAction;
using winsys::FaultPlan;

std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

// kOld is 740 bytes and kNew 754, because the two names are equally long and only the doc_type
// record is added. They differ near the start and at the end, so a mixture of both matches
// neither.
const std::string kOld = record("obj_name", "Old name") + record("note", std::string(700, 'o')) + record("icon_id", "5");
const std::string kNew = record("obj_name", "New name") + record("note", std::string(700, 'o')) +
                         record("icon_id", "5") + record("doc_type", "48");

// Replaces one record and adds another, which covers both kinds of change. The list is released
// even when the write fails, since a second list cannot be created while one exists and the next
// round would stop there.
BOOL rewrite(FilingMachine& m) {
    KestfilApi api(m);
    if (!api.create_keyword_list(0)) return FALSE;
    api.write_string("obj_name", "New name");
    api.write_int("doc_type", 48);
    ObjectReference ref = dos_reference("C:\\DOCS", "LETTER.HDR");
    BOOL done = api.write_header(&ref, nullptr);
    api.forget_keyword_list();
    return done;
}

TEST(HeaderCrash, AFailingDosCallAtAnyStepLeavesTheOldHeader) {
    FilingMachine m;
    m.make_directory("C:\\DOCS");
    // Each round fails one operation later than the last. The loop ends when the fault is not hit,
    // which means the rewrite needs fewer than nth operations and all of them have been tried.
    for (int nth = 1;; ++nth) {
        m.put("C:\\DOCS\\LETTER.HDR", kOld);
        m.machine().faults().arm(FaultPlan{winsys::kFileMutations | winsys::FaultOp::open, nth, FaultAction::fail, 5});
        BOOL done = rewrite(m);
        bool hit = m.machine().faults().hit();
        m.machine().faults().disarm();
        // The file must agree with the returned result, so a rewrite that reports failure after
        // replacing the header is caught too.
        EXPECT_EQ(m.get("C:\\DOCS\\LETTER.HDR"), done ? kNew : kOld) << "fault at step " << nth;
        if (!hit) {
            EXPECT_TRUE(done);
            // Ending at 6 or later proves that at least five separate steps were made to fail.
            EXPECT_GT(nth, 5);
            break;
        }
        EXPECT_FALSE(done) << nth;
    }
    // A disk that fills up half-way through a write.
    m.put("C:\\DOCS\\LETTER.HDR", kOld);
    // Only writes count here and the third is cut short. The rewrite must therefore make at least
    // three writes and notice the incomplete one, or it would return TRUE.
    m.machine().faults().arm(FaultPlan{winsys::mask_of(winsys::FaultOp::write), 3, FaultAction::short_write, 0, 2});
    EXPECT_FALSE(rewrite(m));
    m.machine().faults().disarm();
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.HDR"), kOld);
}

TEST(HeaderCrash, ACrashAtAnyStepLeavesTheOldHeaderOrTheNew) {
    FilingMachine m;
    m.make_directory("C:\\DOCS");
    bool finished = false;
    int kills = 0;
    for (int nth = 1; !finished && nth < 40; ++nth) {
        m.put("C:\\DOCS\\LETTER.HDR", kOld);
        // The child arms the fault in its own copy of the machine, so the parent's stays unarmed,
        // while both see the same files on the host.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            m.machine().faults().arm(FaultPlan{winsys::kFileMutations, nth, FaultAction::end_process});
            // _exit keeps the child from running the rest of the test and from destroying its copy
            // of the fixture.
            _exit(rewrite(m) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        std::string header = m.get("C:\\DOCS\\LETTER.HDR");
        if (WEXITSTATUS(status) == winsys::kFaultExitStatus) {
            ++kills;
            // Both contents are right, because the process may die before or after the new header
            // takes the old one's place.
            EXPECT_TRUE(header == kOld || header == kNew) << "crash at step " << nth << ": " << header.size();
        } else {
            // A child that outlived its fault number has done the whole rewrite; status 1, a
            // rewrite that returned FALSE, fails here.
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(header, kNew);
            finished = true;
        }
    }
    EXPECT_TRUE(finished);
    // A rewrite is several steps (a temporary file made, written, renamed):
    // each of them was cut off once.
    EXPECT_GE(kills, 2) << "the crash never happened";
}

TEST(HeaderCrash, AReaderInAnotherProcessNeverSeesAHalfWrittenHeader) {
    FilingMachine writer;
    writer.make_directory("N:\\SHARED");
    auto value_of = [](char c) { return std::string(3000, c); };
    // Written before the fork, so the reader can find a complete header from its first pass. A
    // value of one repeated letter makes any mixture of two versions visible.
    writer.put("N:\\SHARED\\LETTER.HDR", record("note", value_of('a')));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A second user of the network drive: its own machine over the same folders.
        int bad = 0, good = 0;
        {
            // The inner block destroys this machine before _exit, which runs no destructors.
            FilingMachine reader({.existing_folder = writer.folder()});
            KestfilApi api(reader);
            for (int i = 0; i < 300; ++i) {
                char note[3001] = {};
                api.create_keyword_list(0);
                api.read_string("note", "", note, 3000);
                ObjectReference ref = dos_reference("N:\\SHARED", "LETTER.HDR");
                BOOL read = api.read_header(&ref);
                api.forget_keyword_list();
                std::string seen(note);
                // A read may fail while the writer is busy; only what a successful read delivers
                // is judged.
                if (!read) continue;
                if (seen == value_of('a') || seen == value_of('b')) {
                    ++good;
                } else {
                    ++bad;
                }
            }
        }
        // A half-written header outranks having read nothing, so status 2 means there was no bad
        // read and no good one either.
        _exit(bad != 0 ? 1 : good == 0 ? 2 : 0);
    }
    KestfilApi api(writer);
    int written = 0;
    for (int i = 0; i < 300; ++i) {
        // Even rounds write b and odd rounds a, so the first write already differs from the
        // initial content.
        std::string value = value_of(i % 2 ? 'a' : 'b');
        api.create_keyword_list(0);
        api.write_string("note", value.c_str());
        ObjectReference ref = dos_reference("N:\\SHARED", "LETTER.HDR");
        // Writes may fail as well and are just not counted, which is why the final header may hold
        // either letter.
        if (api.write_header(&ref, nullptr)) ++written;
        api.forget_keyword_list();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the reader saw a header half written; 2: it read nothing";
    EXPECT_GT(written, 0);
    std::string last = writer.get("N:\\SHARED\\LETTER.HDR");
    EXPECT_TRUE(last == record("note", value_of('a')) || last == record("note", value_of('b')));
}

} // namespace
} // namespace ordano::testing
