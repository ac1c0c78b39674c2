// Moves, copies, deletes into the wastebasket, restores, backups and renames
// cut off at each DOS write, rename, delete and create in turn (the process
// ends on the spot), and failing at each in turn: no object is ever lost, a
// cut-off operation leaves a store the check finds whole but for the one
// header a rename leaves behind and the lock it held, and a failed one
// leaves the store as it was.
#include <gtest/gtest.h>

#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "host/store_tool/store_check.h"
#include "tests/filing/move_copy_api.h"
#include "tests/filing/reachable_objects.h"

namespace ordano::testing {
namespace {

using store_tool::FindingKind;

constexpr std::initializer_list<const char*> kRoots = {"C:\\DOCS", "C:\\OTHER", "C:\\USERS\\ANNA\\WASTE",
                                                       "N:\\ARCHIVE"};

struct Scenario {
    const char* name;
    std::function<void(FilingMachine&)> prepare;
    std::function<BOOL(FilingMachine&)> operation;
    // How often each document's contents is reachable when the operation is done.
    ContentsCount done;
    bool may_duplicate = false; // a copy-then-delete move, or a copy itself
    const char* replaced = nullptr; // the contents of an older backup the operation replaces
};

// Test logs name the scenario rather than dump its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

void put_document(FilingMachine& m, const std::string& directory, const std::string& base, const std::string& name,
                  const std::string& more = {}) {
    m.put(directory + "\\" + base + ".HDR", document_header(name, base + ".TXT", more));
    m.put(directory + "\\" + base + ".TXT", "text of " + name);
}

void put_compartment(FilingMachine& m, const std::string& directory, const std::string& base, const std::string& name,
                     int level) {
    m.put(directory + "\\" + base + ".HDR", compartment_header(name, level, record("ref_count", "000000")));
    m.make_directory(directory + "\\" + base);
}

void fresh_store(FilingMachine& m) {
    m.config().archives[1] = "N:\\ARCHIVE";
    for (const char* root : kRoots) {
        std::filesystem::remove_all(m.host(root));
        m.make_directory(root);
    }
}

BOOL move_copy(FilingMachine& m, ObjectReference source, ObjectReference destination, char mode) {
    MoveCopyApi api(m);
    return api.move_copy(&source, &destination, static_cast<WORD>(mode), 0, nullptr);
}

std::vector<Scenario> scenarios() {
    return {
        {"a document moved into a compartment on its drive",
         [](FilingMachine& m) {
             put_document(m, "C:\\DOCS", "LETTER", "Letter");
             put_compartment(m, "C:\\DOCS", "FOLDER", "Folder", 4);
         },
         [](FilingMachine& m) {
             return move_copy(m, dos_reference("C:\\DOCS", "LETTER.HDR"),
                              place_reference(kLocationDosDirectory, "C:\\DOCS\\FOLDER.HDR"), 'm');
         },
         {{"text of Letter", 1}}},
        {"a document copied",
         [](FilingMachine& m) { put_document(m, "C:\\DOCS", "LETTER", "Letter"); },
         [](FilingMachine& m) {
             return move_copy(m, dos_reference("C:\\DOCS", "LETTER.HDR"),
                              place_reference(kLocationDosDirectory, "C:\\OTHER"), 'c');
         },
         {{"text of Letter", 2}},
         true},
        {"a compartment tree moved to the network drive",
         [](FilingMachine& m) {
             put_compartment(m, "C:\\DOCS", "CASES", "Cases", 5);
             put_document(m, "C:\\DOCS\\CASES", "ONE", "One");
             put_document(m, "C:\\DOCS\\CASES", "TWO", "Two");
             put_compartment(m, "C:\\DOCS\\CASES", "INNER", "Inner", 2);
             put_document(m, "C:\\DOCS\\CASES\\INNER", "THREE", "Three");
         },
         [](FilingMachine& m) {
             return move_copy(m, dos_reference("C:\\DOCS", "CASES.HDR"), place_reference(kLocationArchive, "", 1), 'm');
         },
         {{"text of One", 1}, {"text of Two", 1}, {"text of Three", 1}},
         true},
        {"a document of the archive deleted into the wastebasket",
         [](FilingMachine& m) {
             put_document(m, "N:\\ARCHIVE", "REPORT", "Report");
             put_document(m, "C:\\USERS\\ANNA\\WASTE", "REPORT", "Report", record("old_obj_name", "Report"));
         },
         [](FilingMachine& m) {
             return move_copy(m, object_reference(kLocationArchive, "", "REPORT.HDR", 1),
                              place_reference(kLocationWastebasket), 'm');
         },
         {{"text of Report", 2}},
         true},
        {"a document restored from the wastebasket to its archive",
         [](FilingMachine& m) {
             put_compartment(m, "N:\\ARCHIVE", "PLANS", "Plans", 6);
             put_document(m, "C:\\USERS\\ANNA\\WASTE", "PLAN", "Plan #1",
                          record("old_obj_name", "Plan") + record("old_location", std::to_string(65536 + 272)) +
                              record("old_path", "PLANS.HDR") + record("wasted_date", "20030401000000"));
         },
         [](FilingMachine& m) {
             return move_copy(m, object_reference(kLocationWastebasket, "", "PLAN.HDR"), ObjectReference{}, 'm');
         },
         {{"text of Plan #1", 1}},
         true},
        {"a backup copy replacing the one before",
         [](FilingMachine& m) {
             put_document(m, "C:\\DOCS", "LETTER", "Letter", record("waste_path", "LETTER.HDR"));
             m.put("C:\\USERS\\ANNA\\WASTE\\LETTER.HDR",
                   document_header("Letter", "LETTER.TXT",
                                   record("old_obj_name", "Letter") + record("old_path", "C:\\DOCS") +
                                       record("old_location", "257")));
             m.put("C:\\USERS\\ANNA\\WASTE\\LETTER.TXT", "older backup");
         },
         [](FilingMachine& m) {
             return move_copy(m, dos_reference("C:\\DOCS", "LETTER.HDR"), place_reference(kLocationWastebasket), 'o');
         },
         {{"text of Letter", 2}},
         true,
         "older backup"},
        {"a document renamed",
         [](FilingMachine& m) { put_document(m, "C:\\DOCS", "LETTER", "Letter"); },
         [](FilingMachine& m) {
             MoveCopyApi api(m);
             ObjectReference letter = dos_reference("C:\\DOCS", "LETTER.HDR");
             return api.change_user_name(&letter, "Invoice", 0);
         },
         {{"text of Letter", 1}}},
    };
}

// Whatever step cut the operation off, every document is reachable, as
// often as it may be.
void expect_nothing_lost(const Scenario& scenario, const ContentsCount& before, const ContentsCount& after,
                         const std::string& when) {
    for (const auto& [text, count] : before) {
        if (scenario.replaced != nullptr && text == scenario.replaced) continue;
        auto found = after.find(text);
        ASSERT_NE(found, after.end()) << scenario.name << ": " << text << " lost " << when;
        EXPECT_LE(found->second, scenario.may_duplicate ? count + 1 : count) << scenario.name << ": " << text << " " << when;
    }
}

class MoveCopyCrash : public ::testing::TestWithParam<Scenario> {};

TEST_P(MoveCopyCrash, ACrashAtAnyStepLosesNothing) {
    const Scenario& scenario = GetParam();
    FilingMachine m;
    bool finished = false;
    int kills = 0;
    for (int nth = 1; !finished && nth < 400; ++nth) {
        fresh_store(m);
        scenario.prepare(m);
        const ContentsCount before = reachable_documents(m, kRoots);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            m.machine().faults().arm(winsys::FaultPlan{winsys::kFileMutations, nth, winsys::FaultAction::end_process});
            _exit(scenario.operation(m) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        finished = WEXITSTATUS(status) != winsys::kFaultExitStatus;
        if (!finished) ++kills;
        const std::string when = "after a crash at step " + std::to_string(nth);
        if (finished) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << scenario.name << ": failed without a fault";
        }

        // The next session: a machine booted anew over the same folders.
        FilingMachine next({.existing_folder = m.folder()});
        const ContentsCount after = reachable_documents(next, kRoots);
        expect_nothing_lost(scenario, before, after, when);
        if (finished) {
            EXPECT_EQ(after, scenario.done) << scenario.name;
        }
        int leftover_headers = 0;
        for (const char* root : kRoots) {
            auto report = store_tool::check_store(root);
            ASSERT_TRUE(report) << report.error();
            for (const auto& finding : report->findings) {
                // Two renames are never one step: between them one of the two
                // headers names a contents that is at the other end. Listings
                // skip it and, with the delete flag, remove it.
                const bool left_header = finding.kind == FindingKind::contents_missing && !finished;
                // The lock a cut-off operation held stays until it is reset.
                const bool left_lock = finding.kind == FindingKind::lock_held && !finished;
                // A copy stands before what it replaces goes.
                const bool twin = finding.kind == FindingKind::duplicate_name && scenario.may_duplicate && !finished;
                if (left_header) ++leftover_headers;
                if (!left_header && !left_lock && !twin) ADD_FAILURE() << scenario.name << " " << when << ": " << describe(finding);
            }
        }
        EXPECT_LE(leftover_headers, 1) << scenario.name << " " << when;
    }
    EXPECT_TRUE(finished) << scenario.name;
    EXPECT_GE(kills, 2) << scenario.name << ": the crash never happened";
}

TEST_P(MoveCopyCrash, AFailureAtAnyStepLeavesTheStoreAsItWas) {
    const Scenario& scenario = GetParam();
    FilingMachine m;
    for (int nth = 1; nth < 400; ++nth) {
        fresh_store(m);
        scenario.prepare(m);
        const StoreSnapshot before = snapshot_drives(m);
        const ContentsCount reachable_before = reachable_documents(m, kRoots);
        m.machine().faults().arm(
            winsys::FaultPlan{winsys::kFileMutations | winsys::FaultOp::open, nth, winsys::FaultAction::fail, 5});
        BOOL done = scenario.operation(m);
        const bool hit = m.machine().faults().hit();
        m.machine().faults().disarm();
        const std::string when = "with step " + std::to_string(nth) + " failing";
        if (!done) {
            EXPECT_TRUE(hit) << scenario.name << ": failed without a fault";
            EXPECT_EQ(snapshot_drives(m), before) << scenario.name << " " << when;
        } else {
            // A step that may fail without failing the whole: the operation is
            // done, though an older backup it replaces may stay beside it.
            ContentsCount reachable = reachable_documents(m, kRoots);
            if (scenario.replaced != nullptr) reachable.erase(scenario.replaced);
            EXPECT_EQ(reachable, scenario.done) << scenario.name << " " << when;
            expect_nothing_lost(scenario, reachable_before, reachable_documents(m, kRoots), when);
        }
        if (!hit) {
            EXPECT_GE(nth, 3) << scenario.name << ": the faults never fired";
            return;
        }
    }
    ADD_FAILURE() << scenario.name << ": never ran to its end";
}

INSTANTIATE_TEST_SUITE_P(Operations, MoveCopyCrash, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace
} // namespace ordano::testing
