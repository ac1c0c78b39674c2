// Creating compartments and taking DOS files and store objects in.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/filing/object_api.h"

namespace ordano::testing {
namespace {

// Key and value are encoded together by the same helper that builds the fixtures, so a value filed
// under another key is not a match.
bool has_record(const std::string& header, const std::string& key, const std::string& value) {
    return header.find(record(key, value)) != std::string::npos;
}

// Works through one compartment: the header made first later serves as the taken name and as the
// parent for the level checks, so the later blocks depend on the first creation.
TEST(CreateCompartment, MakesHeaderAndDirectory) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    ObjectReference projects = new_object("C:\\STORE", "Projects", 3);
    ASSERT_TRUE(api.create_compartment(&projects, TRUE, "Work in hand"));
    // The call writes the names it derived back into the caller's reference: "Projects" becomes
    // PROJECTS.HDR for the header and PROJECTS for the directory of its contents.
    EXPECT_STREQ(projects.header_name, "PROJECTS.HDR");
    EXPECT_STREQ(projects.contents, "PROJECTS");
    EXPECT_TRUE(std::filesystem::is_directory(m.host("C:\\STORE\\PROJECTS")));
    const std::string header = m.get("C:\\STORE\\PROJECTS.HDR");
    EXPECT_TRUE(has_record(header, "ref_count", "000000"));
    // The fake configuration answers doc_types 1 to 48 with the same number as icon, so type 3
    // gives icon 3.
    EXPECT_TRUE(has_record(header, "icon_id", "3"));
    EXPECT_TRUE(has_record(header, "note", "Work in hand"));
    EXPECT_TRUE(has_record(header, "owned_by_uid_name", "anna"));
    // An exact match down to the seconds holds only while the machine's clock stands at a fixed
    // time.
    EXPECT_TRUE(has_record(header, "created_date", "20030405060708"));

    // The name is taken now; levels must go down.
    ObjectReference again = new_object("C:\\STORE", "Projects", 3);
    EXPECT_FALSE(api.create_compartment(&again, TRUE, nullptr));
    EXPECT_EQ(api.get_error(), 309);
    // Giving a header as the location places the new object inside that compartment. The parent
    // has type 3, so an inner 3 is refused with 303 and an inner 2 is accepted.
    ObjectReference same_level = new_object("C:\\STORE\\PROJECTS.HDR", "Inner", 3);
    EXPECT_FALSE(api.create_compartment(&same_level, FALSE, nullptr));
    EXPECT_EQ(api.get_error(), 303);
    ObjectReference lower = new_object("C:\\STORE\\PROJECTS.HDR", "Inner", 2);
    EXPECT_TRUE(api.create_compartment(&lower, FALSE, nullptr));
    // The inner header lands in the parent's contents directory, not beside PROJECTS.HDR.
    EXPECT_TRUE(m.exists("C:\\STORE\\PROJECTS\\INNER.HDR"));
    // Neither end is a compartment type: 48 is what the import tests below give to documents. Both
    // are refused with 324, which is neither the taken-name nor the level error.
    for (INT doc_type : {0, 48}) {
        ObjectReference wrong = new_object("C:\\STORE", "Wrong", doc_type);
        EXPECT_FALSE(api.create_compartment(&wrong, FALSE, nullptr));
        EXPECT_EQ(api.get_error(), 324) << doc_type;
    }
}

// Creates the compartment on N:, where headers are shared with other users; once the call returns,
// the count in the header must read zero.
TEST(CreateCompartment, OnANetworkDriveEndsUnlocked) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    ObjectReference projects = new_object("N:\\STORE", "Projects", 3);
    ASSERT_TRUE(api.create_compartment(&projects, FALSE, nullptr));
    EXPECT_TRUE(has_record(m.get("N:\\STORE\\PROJECTS.HDR"), "ref_count", "000000"));
}

// The flags passed to create_header choose the route: the first TRUE keeps the file in place, the
// second TRUE copies it, and with both FALSE it is moved.
TEST(ImportFile, InPlaceByMoveAndByCopy) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    m.make_directory("C:\\INBOX");
    m.put("C:\\STORE\\LETTER.TXT", "letter");

    // A file already in the directory keeps its name and gets a header beside it.
    ObjectReference source = dos_reference("C:\\STORE", "LETTER.TXT");
    ObjectReference letter = new_object("C:\\STORE", "Letter", 48, "WRITE", 7);
    ASSERT_TRUE(api.create_header(&source, &letter, TRUE, FALSE, FALSE, nullptr));
    // A plain success leaves the error at 0. The floppy test below shows a success that leaves a
    // warning code instead.
    EXPECT_EQ(api.get_error(), 0);
    EXPECT_STREQ(letter.header_name, "LETTER.HDR");
    EXPECT_EQ(m.get("C:\\STORE\\LETTER.TXT"), "letter");
    // The header refers to its file by the bare DOS name, without a directory.
    EXPECT_TRUE(has_record(m.get("C:\\STORE\\LETTER.HDR"), "contents", "LETTER.TXT"));

    // From elsewhere it is moved in under the new base name.
    m.put("C:\\INBOX\\MEMO.TXT", "memo");
    ObjectReference memo_source = dos_reference("C:\\INBOX", "MEMO.TXT");
    ObjectReference memo = new_object("C:\\STORE", "Weekly memo", 48, "WRITE", 7);
    ASSERT_TRUE(api.create_header(&memo_source, &memo, FALSE, FALSE, FALSE, nullptr));
    // The base name is the object name in capitals, with the space turned into an underscore and
    // cut to eight characters: WEEKLY_MEMO becomes WEEKLY_M. The file keeps its own extension,
    // TXT.
    EXPECT_STREQ(memo.header_name, "WEEKLY_M.HDR");
    EXPECT_EQ(m.get("C:\\STORE\\WEEKLY_M.TXT"), "memo");
    EXPECT_FALSE(m.exists("C:\\INBOX\\MEMO.TXT"));

    // Saving the original copies it, also in its own directory under another name.
    ObjectReference keep_source = dos_reference("C:\\STORE", "LETTER.TXT");
    ObjectReference copy = new_object("C:\\STORE", "Reply", 48, "WRITE", 7);
    // Source and target share a directory here, so the copy must take its name from "Reply" and
    // leave LETTER.TXT alone.
    ASSERT_TRUE(api.create_header(&keep_source, &copy, FALSE, TRUE, FALSE, nullptr));
    EXPECT_EQ(m.get("C:\\STORE\\REPLY.TXT"), "letter");
    EXPECT_EQ(m.get("C:\\STORE\\LETTER.TXT"), "letter");
}

// Uses two machines over one folder: the first puts the file on A: while the drive is still
// writable, the second starts from the edited settings and finds it protected.
TEST(ImportFile, FromAWriteProtectedFloppyCopiesWithTheWarning) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    m.put("A:\\REPORT.TXT", "report");
    std::string ini = read_host_file(m.folder() / "machine.ini");
    // If the drive line is not found, find returns npos and replace throws, so a changed
    // machine.ini stops the test instead of leaving the floppy writable.
    ini.replace(ini.find("A = drive_a, removable"), std::string("A = drive_a, removable").size(),
                "A = drive_a, removable, write-protected");
    write_host_file(m.folder() / "machine.ini", ini);
    FilingMachine floppy({.existing_folder = m.folder()});
    ObjectApi on_floppy(floppy);
    ObjectReference source = dos_reference("A:\\", "REPORT.TXT");
    ObjectReference report = new_object("C:\\STORE", "Report", 48, "WRITE", 7);
    // The flags ask for a move, but the source cannot be deleted from the protected disk. The call
    // still succeeds, reports 460, and the file exists on both drives.
    ASSERT_TRUE(on_floppy.create_header(&source, &report, FALSE, FALSE, FALSE, nullptr));
    EXPECT_EQ(on_floppy.get_error(), 460);
    EXPECT_EQ(floppy.get("C:\\STORE\\REPORT.TXT"), "report");
    EXPECT_EQ(floppy.get("A:\\REPORT.TXT"), "report");
}

// The source is a header rather than a plain file, so the import has to follow its contents record
// to PLAN.TXT.
TEST(ImportStoreObject, MovesItsContentsAndDropsTheOldHeader) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    m.make_directory("C:\\OTHER");
    m.put("C:\\OTHER\\PLAN.HDR", record("obj_name", "Plan") + record("doc_type", "48") + record("type_id", "WRITE") +
                                     record("contents", "PLAN.TXT"));
    m.put("C:\\OTHER\\PLAN.TXT", "plan");
    ObjectReference source = dos_reference("C:\\OTHER", "PLAN.HDR");
    ObjectReference plan = new_object("C:\\STORE", "Plan", 48, "WRITE", 7);
    ASSERT_TRUE(api.create_header(&source, &plan, FALSE, FALSE, FALSE, nullptr));
    EXPECT_EQ(m.get("C:\\STORE\\PLAN.TXT"), "plan");
    EXPECT_TRUE(m.exists("C:\\STORE\\PLAN.HDR"));
    // An empty directory shows both halves at once: PLAN.TXT was moved out and the old PLAN.HDR
    // was deleted.
    EXPECT_TRUE(std::filesystem::is_empty(m.host("C:\\OTHER")));

    // Into the wastebasket nothing is created.
    ObjectReference wasted = new_object("", "Plan", 48, "WRITE", 7);
    // The location is set by hand after new_object has filled the reference; create_header then
    // refuses with 324, the same code as for an unsuitable compartment type.
    wasted.location = kLocationWastebasket;
    ObjectReference again = dos_reference("C:\\STORE", "PLAN.TXT");
    EXPECT_FALSE(api.create_header(&again, &wasted, FALSE, FALSE, FALSE, nullptr));
    EXPECT_EQ(api.get_error(), 324);
}

} // namespace
} // namespace ordano::testing
