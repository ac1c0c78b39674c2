// The lock field of compartments on a network drive, as opening, closing,
// locking and resetting change it, and opening and closing documents.
#include <gtest/gtest.h>

#include "filing/locks/lock_field.h"
#include <filesystem>

#include "tests/filing/object_api.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::testing {
namespace {

using filing::LockOperation;

// Writes headers as text records on the drives of a FilingMachine, runs lock operations or open
// and close calls on them, and reads the headers back. The lock field is six digits: a leading 1
// means locked, and the digits after it count the users who have the compartment open. Two tests
// call apply_lock_operation directly; the others go through ObjectApi, where opening and closing a
// compartment on N: work on the same field. This base header has no lock field, so a test can see
// one being added.
const std::string kCompartment = record("obj_name", "Projects") + record("doc_type", "3") + record("note", "x");

std::string with_lock(const std::string& field) { return kCompartment + record("ref_count", field); }

TEST(LockField, OperationsChangeTheFieldOrRefuse) {
    struct Case {
        const char* before;
        LockOperation operation;
        const char* after; // null: refused with 304, unchanged
    };
    // A user count of 000001 refuses the lock, and a lock of 100000 refuses opening and closing.
    // Closing at 000000 stays there instead of going below zero. Reset clears lock and count
    // together, 100007 to 000000, and also repairs an unreadable field such as 00x0, which opening
    // refuses.
    const Case cases[] = {
        {"000000", LockOperation::lock, "100000"},   {"000001", LockOperation::lock, nullptr},
        {"100000", LockOperation::open, nullptr},    {"100000", LockOperation::unlock, "000000"},
        {"000001", LockOperation::open, "000002"},   {"000002", LockOperation::close, "000001"},
        {"000000", LockOperation::close, "000000"},  {"100000", LockOperation::close, nullptr},
        {"100007", LockOperation::reset, "000000"},  {"00x0", LockOperation::open, nullptr},
        {"00x0", LockOperation::reset, "000000"},
    };
    FilingMachine m;
    m.make_directory("N:\\STORE");
    for (const Case& c : cases) {
        // The header is written anew for every case, so a field changed by one case does not feed
        // the next.
        m.put("N:\\STORE\\PROJECTS.HDR", with_lock(c.before));
        auto done = m.inside([&](filing::KestfilState& state) {
            return filing::apply_lock_operation(state, "N:\\STORE\\PROJECTS.HDR", c.operation);
        });
        const std::string label = std::string(c.before) + " op " + std::to_string(static_cast<int>(c.operation));
        if (c.after == nullptr) {
            ASSERT_FALSE(done) << label;
            // An unreadable field gives the same message as a held lock, so a caller cannot tell
            // the two apart by the error.
            EXPECT_EQ(done.error(), filing::MessageId::compartment_locked) << label;
            EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), with_lock(c.before)) << label;
        } else {
            EXPECT_TRUE(done) << label;
            EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), with_lock(c.after)) << label;
        }
    }
}

TEST(LockField, FoundAcrossChunksAndOnlyAtARecordStart) {
    FilingMachine m;
    m.make_directory("N:\\STORE");
    // The keyword inside another value is not the field; the real one lies past the first chunk.
    const std::string header = record("note", "see ref_count=100000 here") + record("filler", std::string(490, 'f')) +
                               record("REF_COUNT", "000003") + record("obj_name", "P");
    // The field stands here in capitals and is still found. A further record follows it, so the
    // new count has to take the place of the old digits without shifting what comes after.
    m.put("N:\\STORE\\P.HDR", header);
    ASSERT_TRUE(m.inside([&](filing::KestfilState& state) {
        return filing::apply_lock_operation(state, "N:\\STORE\\P.HDR", LockOperation::open);
    }));
    std::string expected = header;
    // The digits 000003 occur once in the header, so this changes the real field. Comparing the
    // whole text also shows that the 100000 inside the note was neither obeyed nor rewritten.
    expected.replace(expected.find("000003"), 6, "000004");
    EXPECT_EQ(m.get("N:\\STORE\\P.HDR"), expected);
}

TEST(OpenCompartment, NetworkDriveCountsUsersLocalDriveIsLeftAlone) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\STORE");
    m.make_directory("C:\\STORE\\PROJECTS");
    m.put("C:\\STORE\\PROJECTS.HDR", kCompartment);
    ObjectReference local = dos_reference("C:\\STORE", "PROJECTS.HDR");
    ASSERT_TRUE(api.open_div(&local));
    EXPECT_EQ(m.get("C:\\STORE\\PROJECTS.HDR").find("ref_count"), std::string::npos);

    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    m.put("N:\\STORE\\PROJECTS.HDR", kCompartment);
    ObjectReference shared = dos_reference("N:\\STORE", "PROJECTS.HDR");
    ASSERT_TRUE(api.open_div(&shared));
    const std::string after_first = m.get("N:\\STORE\\PROJECTS.HDR");
    // The header had no lock field before, so the first opening adds one that already counts this
    // user.
    EXPECT_NE(after_first.find(record("ref_count", "000001")), std::string::npos);
    EXPECT_NE(after_first.find(record("accessed_uid_name", "anna")), std::string::npos);
    // The count goes to 000002 here and back to 000001 with the first close. The second close
    // brings it to 000000, so both values of the flag take off one user.
    ASSERT_TRUE(api.open_div(&shared));
    ASSERT_TRUE(api.close_div(&shared, FALSE));
    EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000001")), std::string::npos);
    ASSERT_TRUE(api.close_div(&shared, TRUE));
    EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000000")), std::string::npos);

    m.put("N:\\STORE\\PROJECTS.HDR", with_lock("100000"));
    EXPECT_FALSE(api.open_div(&shared));
    EXPECT_EQ(api.get_error(), 304);
    // The whole header is compared, so a refused opening must not leave an access record behind
    // either.
    EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), with_lock("100000"));

    // Type 48 is a document, while the compartment above has type 3; opening it as a compartment
    // is refused for its kind, with no lock involved.
    m.put("C:\\STORE\\LETTER.HDR", record("obj_name", "Letter") + record("doc_type", "48"));
    ObjectReference document = dos_reference("C:\\STORE", "LETTER.HDR");
    EXPECT_FALSE(api.open_div(&document));
    EXPECT_EQ(api.get_error(), 324);
}

TEST(OpenCompartment, AFailedLogInCountsNoUser) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    m.put("N:\\STORE\\PROJECTS.HDR", with_lock("000000"));
    // Opening fails at the user information, with 401 set as the error. A count left raised would
    // block later locking, as 000001 does, though nobody has the compartment open.
    m.config().fail_user_info = true;
    m.config().error = 401;
    ObjectReference shared = dos_reference("N:\\STORE", "PROJECTS.HDR");
    EXPECT_FALSE(api.open_div(&shared));
    EXPECT_EQ(m.get("N:\\STORE\\PROJECTS.HDR"), with_lock("000000"));
}

TEST(OpenDocument, RecordsTheAccessAndClosingTheChange) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("C:\\DOCS");
    const std::string header = record("obj_name", "Letter") + record("doc_type", "48") + record("type_id", "WRITE") +
                               record("contents", "LETTER.TXT") + record("waste_path", "OLD.HDR");
    m.put("C:\\DOCS\\LETTER.HDR", header);
    m.put("C:\\DOCS\\LETTER.TXT", "text");
    ObjectReference letter = dos_reference("C:\\DOCS", "LETTER.HDR");
    ObjectReference backup{};
    // The old name is put in so that the empty name checked below proves that opening cleared the
    // reference, not that it was empty all along.
    std::strcpy(backup.obj_name, "stale");
    ASSERT_TRUE(api.open_doc(&letter, 'n', &backup));
    std::string opened = m.get("C:\\DOCS\\LETTER.HDR");
    EXPECT_NE(opened.find(record("accessed_date", "20030405060708")), std::string::npos);
    EXPECT_NE(opened.find(record("accessed_uid_name", "anna")), std::string::npos);
    EXPECT_EQ(opened.find("waste_path"), std::string::npos);
    EXPECT_STREQ(backup.obj_name, "");
    EXPECT_STREQ(letter.contents, "LETTER.TXT");

    ASSERT_TRUE(api.close_doc(&letter));
    EXPECT_NE(m.get("C:\\DOCS\\LETTER.HDR").find(record("modified_uid_name", "anna")), std::string::npos);

    // A read-only header is left as it is, and closing still succeeds.
    m.put("C:\\DOCS\\LETTER.HDR", header);
    ASSERT_EQ(winsys::crt::_dos_setfileattr("C:\\DOCS\\LETTER.HDR", winsys::crt::a_rdonly), 0u);
    EXPECT_TRUE(api.close_doc(&letter));
    // An equal header means that closing added no modified_uid_name, although it reported success.
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.HDR"), header);

    m.put("C:\\DOCS\\GONE.HDR", header);
    ObjectReference gone = dos_reference("C:\\DOCS", "GONE.HDR");
    // GONE.HDR is present but names LETTER.TXT as its contents, which is now removed: error 301. A
    // header that does not exist itself gives 326 below.
    std::filesystem::remove(m.host("C:\\DOCS\\LETTER.TXT"));
    EXPECT_FALSE(api.open_doc(&gone, 'n', nullptr));
    EXPECT_EQ(api.get_error(), 301);
    ObjectReference missing = dos_reference("C:\\DOCS", "NONE.HDR");
    EXPECT_FALSE(api.open_doc(&missing, 'n', nullptr));
    EXPECT_EQ(api.get_error(), 326);
}

} // namespace
} // namespace ordano::testing
