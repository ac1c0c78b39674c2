// Moving, copying, deleting into the wastebasket, restoring, filing and
// renaming objects through CFMOVECOPY and CFCHANGEUSERNAME.
#include <gtest/gtest.h>

#include <string>

#include "filing/locks/object_claim.h"
#include "tests/filing/move_copy_api.h"
#include "winsys/dos/crt/crt_io.h"

namespace ordano::testing {
namespace {

// Files small documents and compartments on the drives of a fresh FilingMachine, runs one or more
// operations on them and checks what is on disk afterwards. Each test starts with archive 1 at
// N:\ARCHIVE and two empty directories on C:. The add methods write a header with its contents or
// directory, move runs the call and keeps its error, and header reads a result back by record
// name. Refusals are checked by comparing snapshots of the drives taken before and after. The mode
// letter picks the operation: m moves, c copies and o makes a backup.
class MoveCopyTest : public ::testing::Test {
  protected:
    MoveCopyTest() : api(m) {
        m.config().archives[1] = "N:\\ARCHIVE";
        m.make_directory("N:\\ARCHIVE");
        m.make_directory("C:\\DOCS");
        m.make_directory("C:\\OTHER");
    }

    // The text holds the user's name for the document, not its DOS name, so a test can tell whose
    // contents it finds after the files were renamed on the way.
    void add_document(const std::string& directory, const std::string& base, const std::string& name,
                      const std::string& more = {}) {
        m.put(directory + "\\" + base + ".HDR", document_header(name, base + ".TXT", more));
        m.put(directory + "\\" + base + ".TXT", "text of " + name);
    }
    // A compartment is a header and, beside it, a directory with the same base name; what is filed
    // in it goes into that directory.
    void add_compartment(const std::string& directory, const std::string& base, const std::string& name, int level,
                         const std::string& more = {}) {
        m.put(directory + "\\" + base + ".HDR", compartment_header(name, level, more));
        m.make_directory(directory + "\\" + base);
    }
    HeaderText header(const std::string& path) const { return HeaderText(m.get(path)); }

    // The source is taken by value, so the caller's reference stays as it was. The destination is
    // passed by reference because the call fills in the names the object received, which the tests
    // then read.
    BOOL move(ObjectReference source, ObjectReference& destination, char mode = 'm', INT name_check = 0,
              const char* note = nullptr) {
        BOOL done = api.move_copy(&source, &destination, static_cast<WORD>(mode), name_check, note);
        error = api.get_error();
        return done;
    }

    // Must stay declared before api: members are constructed in this order, and api is built from
    // m.
    FilingMachine m;
    MoveCopyApi api;
    // Set by move alone. Tests that call api directly, as for renaming, have to ask
    // api.get_error() instead.
    WORD error = 0;
};

TEST_F(MoveCopyTest, AMoveTakesHeaderAndContentsAndFillsInTheDestination) {
    add_document("C:\\DOCS", "LETTER", "Letter", record("note", "kept"));
    ObjectReference to = place_reference(kLocationDosDirectory, "C:\\OTHER");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), to)) << error;

    EXPECT_STREQ(to.header_name, "LETTER.HDR");
    EXPECT_STREQ(to.contents, "LETTER.TXT");
    EXPECT_STREQ(to.obj_name, "Letter");
    EXPECT_STREQ(to.type_id, "WORDPRO");
    EXPECT_EQ(+to.doc_type, 48);
    EXPECT_EQ(+to.icon_id, 7);
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.HDR"));
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.TXT"));
    EXPECT_EQ(m.get("C:\\OTHER\\LETTER.TXT"), "text of Letter");
    HeaderText moved = header("C:\\OTHER\\LETTER.HDR");
    EXPECT_EQ(moved["obj_name"], "Letter");
    EXPECT_EQ(moved["note"], "kept");
    // The move writes the user and the time of access into the header, while records it has no
    // concern with, such as the note, come along unchanged.
    EXPECT_EQ(moved["accessed_uid_name"], "anna");
    EXPECT_EQ(moved["accessed_date"], "20030405060708");
    EXPECT_FALSE(moved.has("created_uid_name")) << "a move is no new object";
}

TEST_F(MoveCopyTest, ACopyIsANewObjectBesideTheSourceUnderItsOwnDosName) {
    add_document("C:\\DOCS", "LETTER", "Letter", record("keep_DOS_name", "1") + record("waste_path", "LETTER.HDR"));
    ObjectReference to = place_reference(kLocationDosDirectory, "C:\\DOCS");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), to, 'c', 0, "a copy")) << error;

    // The base LETTER is taken by the source: the copy pads it.
    EXPECT_STREQ(to.header_name, "LETTER__.HDR");
    // Header and contents get the same new base: LETTER has six characters and is filled up with
    // underscores to the eight a DOS name allows, although the source asks to keep its name.
    EXPECT_STREQ(to.contents, "LETTER__.TXT");
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER__.TXT"), "text of Letter");
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.TXT"), "text of Letter");
    HeaderText copy = header("C:\\DOCS\\LETTER__.HDR");
    // The note passed to the call becomes the note of the copy.
    EXPECT_EQ(copy["note"], "a copy");
    EXPECT_EQ(copy["created_uid_name"], "anna");
    EXPECT_EQ(copy["modified_uid_name"], "anna");
    EXPECT_EQ(copy["owned_by_uid_name"], "anna");
    // This record names the backup of the source. A copy that kept it would point at a backup
    // belonging to another document.
    EXPECT_FALSE(copy.has("waste_path"));
    EXPECT_TRUE(m.exists("C:\\DOCS\\LETTER.HDR"));
}

TEST_F(MoveCopyTest, AKeptDosNameFollowsAMoveButNotACopy) {
    add_document("C:\\DOCS", "LETTER", "Letter", record("keep_DOS_name", "1"));
    // This document takes the header name LETTER.HDR but leaves LETTER.TXT free, since its
    // contents end in DOC. That lets the test see header and contents being named separately.
    m.put("C:\\OTHER\\LETTER.HDR", document_header("Other letter", "LETTER.DOC"));
    m.put("C:\\OTHER\\LETTER.DOC", "other");
    ObjectReference copied = place_reference(kLocationDosDirectory, "C:\\OTHER");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), copied, 'c')) << error;
    EXPECT_STREQ(copied.contents, "LETTER__.TXT");

    ObjectReference moved = place_reference(kLocationDosDirectory, "C:\\OTHER");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), moved)) << error;
    // LETTER.HDR belongs to the other letter and the base LETTER__ went to the copy above, so the
    // header becomes LETTER_0.HDR. The contents keep LETTER.TXT, as the record asks.
    EXPECT_STREQ(moved.header_name, "LETTER_0.HDR");
    EXPECT_STREQ(moved.contents, "LETTER.TXT");
    EXPECT_EQ(m.get("C:\\OTHER\\LETTER.TXT"), "text of Letter");
    // With different base names, this record is what ties the header to its contents, so it has to
    // hold the name the file really has.
    EXPECT_EQ(header("C:\\OTHER\\LETTER_0.HDR")["contents"], "LETTER.TXT");
}

TEST_F(MoveCopyTest, DeletingIntoTheWastebasketNumbersTheNameAndRestoringGivesItBack) {
    add_compartment("N:\\ARCHIVE", "PROJECTS", "Projects", 3);
    add_document("N:\\ARCHIVE\\PROJECTS", "REPORT", "Report");
    // A Report already lies in the wastebasket, so the one deleted next must take another name
    // there: Report #1.
    add_document("C:\\USERS\\ANNA\\WASTE", "REPORT", "Report");

    ObjectReference source = object_reference(kLocationArchive, "PROJECTS.HDR", "REPORT.HDR", 1);
    ObjectReference wasted = place_reference(kLocationWastebasket);
    ASSERT_TRUE(move(source, wasted)) << error;
    EXPECT_STREQ(wasted.obj_name, "Report #1");
    EXPECT_FALSE(m.exists("N:\\ARCHIVE\\PROJECTS\\REPORT.HDR"));
    // REPORT.HDR is taken in the wastebasket as well, so the path is built from the name the call
    // returned.
    HeaderText in_waste = header("C:\\USERS\\ANNA\\WASTE\\" + std::string(wasted.header_name));
    EXPECT_EQ(in_waste["obj_name"], "Report #1");
    EXPECT_EQ(in_waste["old_obj_name"], "Report");
    EXPECT_EQ(in_waste["old_contents"], "REPORT.TXT");
    // Archive number and location share one value: the archive number times 65536 plus the
    // location, here for archive 1. A restore needs both parts to find the way back.
    EXPECT_EQ(in_waste["old_location"], std::to_string(65536 + kLocationArchive));
    EXPECT_EQ(in_waste["old_path"], "PROJECTS.HDR");
    EXPECT_EQ(in_waste["wasted_uid_name"], "anna");
    EXPECT_EQ(in_waste["wasted_date"], "20030405060708");

    ObjectReference restored{}; // location and archive 0: the recorded old place
    ASSERT_TRUE(move(object_reference(kLocationWastebasket, "", wasted.header_name), restored)) << error;
    EXPECT_EQ(+restored.location, kLocationArchive);
    EXPECT_EQ(+restored.archive_no, 1);
    EXPECT_STREQ(restored.path, "PROJECTS.HDR");
    EXPECT_STREQ(restored.obj_name, "Report");
    EXPECT_STREQ(restored.header_name, "REPORT.HDR");
    HeaderText back = header("N:\\ARCHIVE\\PROJECTS\\REPORT.HDR");
    EXPECT_EQ(back["obj_name"], "Report");
    // Once the document is back, the records of its old place and its deletion must be gone, or it
    // would still look like something deleted.
    for (const char* forgotten : {"old_obj_name", "old_contents", "wasted_date", "wasted_uid_name"})
        EXPECT_FALSE(back.has(forgotten)) << forgotten;
    EXPECT_EQ(m.get("N:\\ARCHIVE\\PROJECTS\\REPORT.TXT"), "text of Report");
}

TEST_F(MoveCopyTest, FilingFromTheDesktopReturnsToTheArchiveItCameFrom) {
    add_document("N:\\ARCHIVE", "PLAN", "Plan");
    ObjectReference on_desktop = place_reference(kLocationDesktop);
    ASSERT_TRUE(move(object_reference(kLocationArchive, "", "PLAN.HDR", 1), on_desktop)) << error;
    HeaderText taken = header("C:\\USERS\\ANNA\\DESKTOP\\PLAN.HDR");
    EXPECT_EQ(taken["old_location"], std::to_string(65536 + kLocationArchive));
    // The plan lay at the top of the archive, so its old path is present but empty. The location
    // record alone is enough to bring it back.
    EXPECT_EQ(taken["old_path"], "");

    // An empty destination asks for the recorded place, as in a restore from the wastebasket.
    ObjectReference filed{};
    ASSERT_TRUE(move(object_reference(kLocationDesktop, "", "PLAN.HDR"), filed)) << error;
    EXPECT_EQ(+filed.location, kLocationArchive);
    EXPECT_TRUE(m.exists("N:\\ARCHIVE\\PLAN.HDR"));
    EXPECT_EQ(m.get("N:\\ARCHIVE\\PLAN.TXT"), "text of Plan");

    // Nothing recorded any more: the archive forgot nothing, the desktop copy has no place.
    ObjectReference nowhere{};
    // This note is written straight onto the desktop, so it has no recorded place. Filing it
    // without a destination fails with 321 and leaves it where it is.
    add_document("C:\\USERS\\ANNA\\DESKTOP", "NOTE", "Note");
    EXPECT_FALSE(move(object_reference(kLocationDesktop, "", "NOTE.HDR"), nowhere));
    EXPECT_EQ(error, 321);
    EXPECT_TRUE(m.exists("C:\\USERS\\ANNA\\DESKTOP\\NOTE.HDR"));
}

TEST_F(MoveCopyTest, CompartmentsGoOnlyIntoHigherLevelsAndNeverIntoThemselves) {
    add_compartment("C:\\DOCS", "THREE", "Three", 3);
    add_compartment("C:\\DOCS", "SAME", "Same", 3);
    add_compartment("C:\\DOCS", "FOUR", "Four", 4);
    add_compartment("C:\\DOCS\\THREE", "INNER", "Inner", 2);
    add_document("C:\\DOCS\\THREE\\INNER", "DEEP", "Deep");
    add_document("C:\\DOCS", "PAGE", "Page");
    StoreSnapshot before = snapshot_drives(m);

    // THREE has level 3, so SAME at level 3 is not high enough, while FOUR at level 4 takes it
    // further down. INNER has level 2 and would fail the level rule too, yet 330 is expected:
    // lying inside the moved compartment is what gets reported.
    struct Case {
        const char* what;
        std::string destination;
        WORD expected;
    } refused[] = {
        {"level 3 into level 3", "C:\\DOCS\\SAME.HDR", 303},
        {"into its own sub-compartment", "C:\\DOCS\\THREE\\INNER.HDR", 330},
        {"into a document", "C:\\DOCS\\PAGE.HDR", 303},
        {"into a missing directory", "C:\\DOCS\\NONE", 328},
    };
    for (const Case& c : refused) {
        ObjectReference to = place_reference(kLocationDosDirectory, c.destination);
        EXPECT_FALSE(move(dos_reference("C:\\DOCS", "THREE.HDR"), to)) << c.what;
        EXPECT_EQ(error, c.expected) << c.what;
        EXPECT_EQ(snapshot_drives(m), before) << c.what;
    }

    ObjectReference into_four = place_reference(kLocationDosDirectory, "C:\\DOCS\\FOUR.HDR");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "THREE.HDR"), into_four)) << error;
    EXPECT_EQ(m.get("C:\\DOCS\\FOUR\\THREE\\INNER\\DEEP.TXT"), "text of Deep");
    // The compartment must arrive without a lock and with no users counted.
    EXPECT_EQ(header("C:\\DOCS\\FOUR\\THREE.HDR")["ref_count"], "000000");
    EXPECT_FALSE(m.exists("C:\\DOCS\\THREE"));
}

TEST_F(MoveCopyTest, RenamingChangesTheDosNameUnlessItIsKept) {
    add_document("C:\\DOCS", "LETTER", "Letter");
    add_document("C:\\DOCS", "MEMO", "Memo", record("keep_DOS_name", "1"));

    ObjectReference letter = dos_reference("C:\\DOCS", "LETTER.HDR");
    ASSERT_TRUE(api.change_user_name(&letter, "Invoice of April and May 2003", 0)) << api.get_error();
    // The name has 29 characters and the first 24 are kept, which drops the year.
    EXPECT_STREQ(letter.obj_name, "Invoice of April and May");
    // INVOICE and one underscore fill the eight characters of the DOS name; header and contents
    // are both renamed to it.
    EXPECT_STREQ(letter.header_name, "INVOICE_.HDR");
    EXPECT_EQ(m.get("C:\\DOCS\\INVOICE_.TXT"), "text of Letter");
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.HDR"));
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.TXT"));

    ObjectReference memo = dos_reference("C:\\DOCS", "MEMO.HDR");
    ASSERT_TRUE(api.change_user_name(&memo, "Note", 0)) << api.get_error();
    // The record keeps the DOS name of the contents, not of the header: the header becomes
    // NOTE.HDR and goes on naming MEMO.TXT.
    EXPECT_STREQ(memo.header_name, "NOTE.HDR");
    EXPECT_STREQ(memo.contents, "MEMO.TXT");
    EXPECT_EQ(header("C:\\DOCS\\NOTE.HDR")["obj_name"], "Note");
    EXPECT_EQ(m.get("C:\\DOCS\\MEMO.TXT"), "text of Memo");

    // With the name check a name in use is refused and nothing changes.
    ObjectReference again = dos_reference("C:\\DOCS", "NOTE.HDR");
    StoreSnapshot before = snapshot_drives(m);
    // The name asked for is the shortened one that the letter above was stored under, and the last
    // argument turns the name check on.
    EXPECT_FALSE(api.change_user_name(&again, "Invoice of April and May", 1));
    EXPECT_EQ(api.get_error(), 309);
    EXPECT_EQ(snapshot_drives(m), before);
    // The caller's reference must still name the existing header after a refusal, or its next call
    // would go to the wrong file.
    EXPECT_STREQ(again.header_name, "NOTE.HDR");
}

TEST_F(MoveCopyTest, APlainDosFileKeepsItsNameAndIsListedInLowerCase) {
    m.put("C:\\DOCS\\README.TXT", "plain");
    ObjectReference desktop = place_reference(kLocationDesktop);
    ObjectReference file = dos_reference("C:\\DOCS", "README.TXT");
    ASSERT_TRUE(move(file, desktop)) << error;
    EXPECT_STREQ(desktop.header_name, "README.TXT");
    // A plain file has no header to take a name from, so its DOS name is listed, in lower case.
    EXPECT_STREQ(desktop.obj_name, "readme.txt");
    EXPECT_EQ(m.get("C:\\USERS\\ANNA\\DESKTOP\\README.TXT"), "plain");
    EXPECT_FALSE(m.exists("C:\\DOCS\\README.TXT"));

    // Onto itself, and a directory into itself.
    m.make_directory("C:\\DOCS\\TREE");
    ObjectReference same = place_reference(kLocationDosDirectory, "C:\\DOCS");
    // The directory already lies in C:\DOCS, so the copy would land on itself; this is refused
    // with 309 although the name check is off.
    EXPECT_FALSE(move(dos_reference("C:\\DOCS", "TREE"), same, 'c'));
    EXPECT_EQ(error, 309);
    ObjectReference inside = place_reference(kLocationDosDirectory, "C:\\DOCS\\TREE");
    EXPECT_FALSE(move(dos_reference("C:\\DOCS", "TREE"), inside));
    EXPECT_EQ(error, 330);
    EXPECT_TRUE(m.exists("C:\\DOCS\\TREE"));
}

TEST_F(MoveCopyTest, ASecondBackupReplacesTheFirst) {
    add_document("C:\\DOCS", "LETTER", "Letter");
    auto backup = [&] {
        ObjectReference copy = place_reference(kLocationWastebasket);
        // The name check is on, yet the second backup must succeed although a Letter is already in
        // the wastebasket.
        EXPECT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), copy, 'o', 1)) << error;
        // Opening records the backup's header in the document.
        std::string text = m.get("C:\\DOCS\\LETTER.HDR");
        HeaderText old(text);
        // This record is how the next backup finds the one to replace. Without it, the second call
        // would have no link to the first copy.
        m.put("C:\\DOCS\\LETTER.HDR", document_header("Letter", "LETTER.TXT", record("waste_path", copy.header_name)));
        return copy;
    };
    ObjectReference first = backup();
    // The new text makes it possible to tell which of the two backups is left at the end.
    m.put("C:\\DOCS\\LETTER.TXT", "second version");
    ObjectReference second = backup();

    EXPECT_STREQ(second.obj_name, "Letter");
    EXPECT_STREQ(second.header_name, first.header_name) << "the newer copy goes by the older one's DOS name";
    std::vector<std::string> headers;
    // The host folder is listed directly, so contents left behind by the first backup would be
    // counted even if no header named them any more.
    for (const auto& entry : std::filesystem::directory_iterator(m.host("C:\\USERS\\ANNA\\WASTE")))
        headers.push_back(entry.path().filename().string());
    std::sort(headers.begin(), headers.end());
    ASSERT_EQ(headers.size(), 2u) << "one header and one contents";
    HeaderText kept = header("C:\\USERS\\ANNA\\WASTE\\" + std::string(second.header_name));
    // The contents are looked up through the header, since the replacement may give them another
    // DOS name than the first backup had.
    EXPECT_EQ(m.get("C:\\USERS\\ANNA\\WASTE\\" + kept["contents"]), "second version");
    EXPECT_EQ(kept["old_obj_name"], "Letter");
    // The document came from a plain directory, so no archive number is added in and the value is
    // the bare location.
    EXPECT_EQ(kept["old_location"], std::to_string(kLocationDosDirectory));
    EXPECT_EQ(kept["old_path"], "C:\\DOCS");
    EXPECT_TRUE(m.exists("C:\\DOCS\\LETTER.TXT")) << "a backup leaves the document";
    // Two empty names would also pass the comparison of header names above; this rules that out.
    EXPECT_STRNE(first.header_name, "");
}

TEST_F(MoveCopyTest, ACompartmentCrossesToTheNetworkDriveWithItsTreeAndEndsUnlocked) {
    add_compartment("C:\\DOCS", "CASES", "Cases", 5);
    // Thirty documents make a directory of sixty files that has to cross to another drive, and the
    // last one is checked there.
    for (int i = 0; i < 30; ++i) add_document("C:\\DOCS\\CASES", "CASE" + std::to_string(i), "Case " + std::to_string(i));
    ObjectReference to = place_reference(kLocationArchive, "", 1);
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "CASES.HDR"), to)) << error;
    EXPECT_FALSE(m.exists("C:\\DOCS\\CASES"));
    EXPECT_FALSE(m.exists("C:\\DOCS\\CASES.HDR"));
    EXPECT_EQ(m.get("N:\\ARCHIVE\\CASES\\CASE29.TXT"), "text of Case 29");
    HeaderText moved = header("N:\\ARCHIVE\\CASES.HDR");
    EXPECT_EQ(moved["ref_count"], "000000");
    // Moving into an archive records the user who filed the object, beside the cleared lock field.
    EXPECT_EQ(moved["filed_uid_name"], "anna");
}

TEST_F(MoveCopyTest, LockedCompartmentsOnTheNetworkDriveRefuseToMoveOrReceive) {
    // OPEN has one user and no lock, BUSY has the lock and no users. Moving a compartment fails on
    // the first state, moving something into one fails on the second.
    add_compartment("N:\\ARCHIVE", "OPEN", "Open", 5, record("ref_count", "000001"));
    add_compartment("N:\\ARCHIVE", "BUSY", "Busy", 6, record("ref_count", "100000"));
    add_document("N:\\ARCHIVE", "PAGE", "Page");
    StoreSnapshot before = snapshot_drives(m);

    ObjectReference away = place_reference(kLocationDesktop);
    EXPECT_FALSE(move(object_reference(kLocationArchive, "", "OPEN.HDR", 1), away));
    EXPECT_EQ(error, 304) << "a compartment someone has open";
    ObjectReference into_busy = place_reference(kLocationArchive, "BUSY.HDR", 1);
    EXPECT_FALSE(move(object_reference(kLocationArchive, "", "PAGE.HDR", 1), into_busy));
    EXPECT_EQ(error, 304) << "a compartment an operation holds";
    EXPECT_EQ(snapshot_drives(m), before);

    // A copy of an open compartment is refused as well; into an open one, a page goes.
    ObjectReference into_open = place_reference(kLocationArchive, "OPEN.HDR", 1);
    ASSERT_TRUE(move(object_reference(kLocationArchive, "", "PAGE.HDR", 1), into_open)) << error;
    // Receiving a page counts as one more user for a while: 000001 becomes 000002 and goes back to
    // 000001. A user who has the compartment open therefore does not stop it.
    EXPECT_EQ(header("N:\\ARCHIVE\\OPEN.HDR")["ref_count"], "000001") << "opened for the move and closed again";
}

// Another user's move holds the object's claim: this move waits, gives up
// with 320 and changes nothing; once the claim is gone it goes through.
TEST_F(MoveCopyTest, AnObjectAnotherUserIsMovingStaysUntilTheClaimEnds) {
    add_document("C:\\DOCS", "LETTER", "Letter");
    // A second handle plays the other user. The claim is a lock on one byte at kClaimOffset, not
    // on the whole header.
    int other_user = winsys::crt::sopen("C:\\DOCS\\LETTER.HDR", winsys::crt::o_rdonly | winsys::crt::o_binary,
                                        winsys::crt::sh_denywr);
    ASSERT_GE(other_user, 0);
    // locking works from the current file position, so the seek has to come first.
    ASSERT_EQ(winsys::crt::lseek(other_user, filing::kClaimOffset, 0), filing::kClaimOffset);
    ASSERT_EQ(winsys::crt::locking(other_user, winsys::crt::lk_nblck, 1), 0);

    ObjectReference to = place_reference(kLocationDosDirectory, "C:\\OTHER");
    // Refused before anything changed, not done and then rolled back: while
    // the claim is held the move makes not one call that changes the disk.
    const StoreSnapshot before = snapshot_drives(m);
    // Armed to fail the first call that changes the disk. If hit reports nothing afterwards, no
    // such call was made, which an unchanged snapshot alone would not show.
    m.machine().faults().arm(winsys::FaultPlan{winsys::kFileMutations, 1, winsys::FaultAction::fail});
    EXPECT_FALSE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), to));
    // Read before the fault is disarmed, which must happen before the copy below, since the copy
    // does write to the disk.
    const bool changed_the_disk = m.machine().faults().hit();
    m.machine().faults().disarm();
    EXPECT_FALSE(changed_the_disk) << "the move changed the disk under another user's claim";
    EXPECT_EQ(error, 320);
    EXPECT_EQ(snapshot_drives(m), before);
    EXPECT_TRUE(m.exists("C:\\DOCS\\LETTER.HDR"));
    EXPECT_TRUE(m.exists("C:\\DOCS\\LETTER.TXT"));
    EXPECT_FALSE(m.exists("C:\\OTHER\\LETTER.HDR"));
    // Copies need no claim.
    ObjectReference copy = place_reference(kLocationDosDirectory, "C:\\OTHER");
    EXPECT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), copy, 'c')) << error;

    // Closing the handle ends the claim, and the same move is then tried again.
    ASSERT_EQ(winsys::crt::close(other_user), 0);
    to = place_reference(kLocationDosDirectory, "C:\\OTHER");
    ASSERT_TRUE(move(dos_reference("C:\\DOCS", "LETTER.HDR"), to)) << error;
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.HDR"));
    // The copy made earlier already stands in C:\OTHER, so the contents are read under the name
    // that the move filled in.
    EXPECT_EQ(m.get("C:\\OTHER\\" + std::string(to.contents)), "text of Letter");
}

TEST_F(MoveCopyTest, FailuresNameTheirCause) {
    add_document("C:\\DOCS", "LETTER", "Letter");
    // This second Letter is what the case with the name check on runs into.
    add_document("C:\\OTHER", "LETTER", "Letter");
    struct Case {
        const char* what;
        ObjectReference source;
        ObjectReference destination;
        INT name_check;
        WORD expected;
    } cases[] = {
        {"source missing", dos_reference("C:\\DOCS", "GONE.HDR"), place_reference(kLocationDosDirectory, "C:\\OTHER"), 0, 326},
        {"name in use", dos_reference("C:\\DOCS", "LETTER.HDR"), place_reference(kLocationDosDirectory, "C:\\OTHER"), 1, 309},
        {"no such location", dos_reference("C:\\DOCS", "LETTER.HDR"), place_reference(999), 0, 324},
    };
    StoreSnapshot before = snapshot_drives(m);
    // Taken by non-const reference because move needs a destination it can write to.
    for (Case& c : cases) {
        EXPECT_FALSE(move(c.source, c.destination, 'm', c.name_check)) << c.what;
        EXPECT_EQ(error, c.expected) << c.what;
    }
    // One comparison after the loop covers the three refusals together: a change made by one of
    // them would still show here.
    EXPECT_EQ(snapshot_drives(m), before);
}

} // namespace
} // namespace ordano::testing
