// Creating, importing, destroying and the cleanup, cut off by the end of
// the process at each DOS write, rename, delete and create in turn: the
// store the next session finds is whole, and no object is lost.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "host/store_tool/store_check.h"
#include "tests/filing/object_api.h"

namespace ordano::testing {
namespace {

using Prepare = std::function<void(FilingMachine&)>;
using Operation = std::function<BOOL(FilingMachine&, ObjectApi&)>;
// What must hold after a crash at some step, and after the whole operation.
using Verdict = std::function<void(FilingMachine&, bool finished, int step)>;

// A store that cannot be checked stops this function at once, while findings are added one by one
// so that a single run shows them all. The ASSERT returns only from here, so the caller still goes
// on to its verdict.
void expect_whole(FilingMachine& m, const std::string& directory, int step) {
    auto report = store_tool::check_store(directory);
    ASSERT_TRUE(report) << report.error();
    for (const auto& finding : report->findings) ADD_FAILURE() << "after a crash at step " << step << ": " << describe(finding);
}

// Runs the operation with the fault at mutation 1, then 2, and so on, on a freshly prepared store
// each time, until a round ends without the fault firing. An operation of five mutations is cut
// off in rounds 1 to 5 and completes in round 6, which leaves kills at 5. This relies on the
// operation making the same mutations in every round.
void crash_at_every_step(const Prepare& prepare, const Operation& operation, const Verdict& verdict,
                         const std::string& store) {
    FilingMachine m;
    bool finished = false;
    int kills = 0;
    // An operation still cut off in round 79 leaves finished false and fails after the loop, so a
    // longer operation needs a higher limit.
    for (int nth = 1; !finished && nth < 80; ++nth) {
        // Both folders are emptied, not only the one being checked, because leftovers of the last
        // crash in either would change the next round.
        std::filesystem::remove_all(m.host("C:\\STORE"));
        std::filesystem::remove_all(m.host("C:\\USERS\\ANNA\\WASTE"));
        m.make_directory("C:\\STORE");
        m.make_directory("C:\\USERS\\ANNA\\WASTE");
        prepare(m);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Armed in the child only and after the preparation, so that nth counts the mutations
            // of the operation and not those of the set-up.
            m.machine().faults().arm(winsys::FaultPlan{winsys::kFileMutations, nth, winsys::FaultAction::end_process});
            ObjectApi api(m);
            // _exit runs no destructors or exit handlers, so the child neither tears down the
            // machine it inherited nor goes on with the parent's tests. The status carries the
            // result back: 0 for TRUE, 1 for FALSE.
            _exit(operation(m, api) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Any status but the fault's own means that the operation returned by itself, having made
        // fewer than nth mutations.
        finished = WEXITSTATUS(status) != winsys::kFaultExitStatus;
        if (finished) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the operation failed without a fault";
        } else {
            ++kills;
        }
        // The next session: a machine booted anew over the same folders.
        FilingMachine next({.existing_folder = m.folder()});
        expect_whole(next, store, nth);
        verdict(next, finished, nth);
    }
    EXPECT_TRUE(finished);
    // Fewer than two kills would mean that the fault hardly reached the operation's writes, and
    // the checks above would have proved little.
    EXPECT_GE(kills, 2) << "the crash never happened";
}

// The object named `name` lies in `directory`, with its header and contents.
bool object_listed(FilingMachine& m, const std::string& directory, const std::string& name) {
    // A list that cannot be made reads as "not listed". One fetched object is enough for a yes, so
    // a second object of the same name would go unnoticed here.
    KestfilApi api(m);
    ObjectReference place = dos_reference(directory);
    LPOBJECTLIST list = api.create_object_list(&place, nullptr, 'd', 100, '5', name.c_str(), 'n', FALSE);
    if (list == nullptr) return false;
    ObjectReference found{};
    bool any = api.get_next_object(list, &found, &place);
    api.delete_object_list(list);
    return any;
}

// After a crash the compartment may or may not be there, so the verdict asks for it only once the
// operation is complete; the store check covers the steps between.
TEST(ObjectCrash, CreatingACompartment) {
    crash_at_every_step([](FilingMachine&) {},
                        [](FilingMachine&, ObjectApi& api) {
                            ObjectReference made = new_object("C:\\STORE", "Projects", 3);
                            return api.create_compartment(&made, TRUE, "note");
                        },
                        [](FilingMachine& m, bool finished, int step) {
                            if (finished) {
            EXPECT_TRUE(object_listed(m, "C:\\STORE", "Projects")) << step;
        }
                        },
                        "C:\\STORE");
}

TEST(ObjectCrash, ImportingAFileByMoveLosesNothing) {
    crash_at_every_step([](FilingMachine& m) { m.put("C:\\USERS\\ANNA\\WASTE\\MEMO.TXT", "memo"); },
                        [](FilingMachine&, ObjectApi& api) {
                            ObjectReference source = dos_reference("C:\\USERS\\ANNA\\WASTE", "MEMO.TXT");
                            // The contents take their DOS name from the object name: "Weekly memo"
                            // becomes WEEKLY_M, eight characters with the blank as an underscore,
                            // and the source's TXT extension stays.
                            ObjectReference made = new_object("C:\\STORE", "Weekly memo", 48, "WRITE", 7);
                            return api.create_header(&source, &made, FALSE, FALSE, FALSE, nullptr);
                        },
                        [](FilingMachine& m, bool finished, int step) {
                            // The data is in one place or the other, whole.
                            const bool there = m.exists("C:\\STORE\\WEEKLY_M.TXT");
                            const bool here = m.exists("C:\\USERS\\ANNA\\WASTE\\MEMO.TXT");
                            // Exactly one of the two may exist: both would be a duplicate, neither
                            // a loss.
                            EXPECT_NE(there, here) << step;
                            EXPECT_EQ(m.get(there ? "C:\\STORE\\WEEKLY_M.TXT" : "C:\\USERS\\ANNA\\WASTE\\MEMO.TXT"), "memo");
                            if (finished) {
            EXPECT_TRUE(object_listed(m, "C:\\STORE", "Weekly memo")) << step;
        }
                        },
                        "C:\\STORE");
}

// Unlike the plain file above, the source here has a header of its own, so the move must also
// retire that header.
TEST(ObjectCrash, ImportingAStoreObjectByMoveLosesNothing) {
    crash_at_every_step(
        [](FilingMachine& m) {
            m.make_directory("C:\\STORE\\FROM");
            m.put("C:\\STORE\\FROM\\PLAN.HDR", record("obj_name", "Plan") + record("doc_type", "48") +
                                                   record("type_id", "WRITE") + record("contents", "PLAN.TXT"));
            m.put("C:\\STORE\\FROM\\PLAN.TXT", "plan");
        },
        [](FilingMachine&, ObjectApi& api) {
            ObjectReference source = dos_reference("C:\\STORE\\FROM", "PLAN.HDR");
            ObjectReference made = new_object("C:\\STORE", "Plan", 48, "WRITE", 7);
            return api.create_header(&source, &made, FALSE, FALSE, FALSE, nullptr);
        },
        [](FilingMachine& m, bool finished, int step) {
            const bool there = m.exists("C:\\STORE\\PLAN.TXT");
            // Only the contents are held to one place at every step; which of the two headers is
            // listed is asked only at the end.
            EXPECT_NE(there, m.exists("C:\\STORE\\FROM\\PLAN.TXT")) << step;
            if (finished) {
                EXPECT_TRUE(object_listed(m, "C:\\STORE", "Plan")) << step;
                EXPECT_FALSE(object_listed(m, "C:\\STORE\\FROM", "Plan")) << step;
            }
        },
        "C:\\STORE");
}

TEST(ObjectCrash, DestroyingACompartmentWithContents) {
    crash_at_every_step(
        [](FilingMachine& m) {
            m.make_directory("C:\\STORE\\PROJECTS");
            m.put("C:\\STORE\\PROJECTS.HDR", record("obj_name", "Projects") + record("doc_type", "3"));
            m.put("C:\\STORE\\PROJECTS\\NOTE.HDR", record("obj_name", "Note") + record("doc_type", "48") +
                                                       record("type_id", "WRITE") + record("contents", "NOTE.TXT"));
            m.put("C:\\STORE\\PROJECTS\\NOTE.TXT", "n");
            // An untouched neighbour, which must be listed after every crash to show that the
            // destruction keeps to its own compartment.
            m.put("C:\\STORE\\KEEP.HDR", record("obj_name", "Keep") + record("doc_type", "2"));
            m.make_directory("C:\\STORE\\KEEP");
        },
        [](FilingMachine&, ObjectApi& api) {
            ObjectReference projects = dos_reference("C:\\STORE", "PROJECTS.HDR");
            return api.destroy_object(&projects);
        },
        [](FilingMachine& m, bool finished, int step) {
            EXPECT_TRUE(object_listed(m, "C:\\STORE", "Keep")) << step;
            if (finished) {
            EXPECT_FALSE(object_listed(m, "C:\\STORE", "Projects")) << step;
        }
        },
        "C:\\STORE");
}

TEST(ObjectCrash, CleaningUpTheWastebasket) {
    crash_at_every_step(
        [](FilingMachine& m) {
            // Neither object has a wasted_date, which makes both due at once. Two of them let a
            // crash fall between one removal and the next.
            for (const char* base : {"A", "B"}) {
                m.put(std::string("C:\\USERS\\ANNA\\WASTE\\") + base + ".HDR",
                      record("obj_name", base) + record("doc_type", "48") + record("type_id", "WRITE") +
                          record("contents", std::string(base) + ".TXT"));
                m.put(std::string("C:\\USERS\\ANNA\\WASTE\\") + base + ".TXT", base);
            }
            // Wasted on the day the machine's clock shows, so it is not due and must outlive every
            // round.
            m.put("C:\\USERS\\ANNA\\WASTE\\NEW.HDR", record("obj_name", "New") + record("doc_type", "2") +
                                                         record("wasted_date", "20030405000000"));
            m.make_directory("C:\\USERS\\ANNA\\WASTE\\NEW");
        },
        [](FilingMachine&, ObjectApi& api) { return api.cleanup_waste(TRUE); },
        [](FilingMachine& m, bool finished, int step) {
            EXPECT_TRUE(object_listed(m, "C:\\USERS\\ANNA\\WASTE", "New")) << step;
            if (finished) {
                EXPECT_FALSE(object_listed(m, "C:\\USERS\\ANNA\\WASTE", "A")) << step;
                EXPECT_FALSE(object_listed(m, "C:\\USERS\\ANNA\\WASTE", "B")) << step;
            }
        },
        "C:\\USERS\\ANNA\\WASTE");
}

} // namespace
} // namespace ordano::testing
