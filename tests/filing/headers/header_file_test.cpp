// Header files read and written through the keyword list, as callers do.
#include <gtest/gtest.h>

#include <string>

#include "tests/filing/kestfil_api.h"
#include "winsys/dos/crt/crt_dos.h"

namespace ordano::testing {
namespace {

// The colon, CR and LF are what end a record: record("icon_id", "7") gives "icon_id=7:" and a line
// end, and text without that ending is not read as a record.
std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

class HeaderFileTest : public ::testing::Test {
  protected:
    // api is built from m, so m must stay declared first; members are initialised in order of
    // declaration, not in the order of this list.
    HeaderFileTest() : api(m) { m.make_directory("C:\\DOCS"); }
    ObjectReference letter() { return dos_reference("C:\\DOCS", "LETTER.HDR"); }

    FilingMachine m;
    KestfilApi api;
};

TEST_F(HeaderFileTest, TheListIsOneAndItsErrorSticks) {
    ObjectReference ref = letter();
    m.put("C:\\DOCS\\LETTER.HDR", record("obj_name", "Letter"));
    char name[25];
    // Without a list every use fails with 308, and the error sticks.
    EXPECT_FALSE(api.read_string("obj_name", "", name, 24));
    EXPECT_EQ(api.get_error(), 308);
    EXPECT_FALSE(api.read_header(&ref));
    EXPECT_EQ(api.get_error(), 308);

    ASSERT_TRUE(api.create_keyword_list(0));
    // Error 308 stands for a list that already exists as well as for a missing one.
    EXPECT_FALSE(api.create_keyword_list(0));
    EXPECT_EQ(api.get_error(), 308);
    // The second create did not spoil the first list.
    ASSERT_TRUE(api.read_string("obj_name", "", name, 24));
    // The file's value reaches name during this call, not during read_string, so the buffer must
    // live until the header has been read.
    ASSERT_TRUE(api.read_header(&ref));
    EXPECT_STREQ(name, "Letter");
    EXPECT_TRUE(api.forget_keyword_list());
    EXPECT_TRUE(api.forget_keyword_list()); // none left: still fine
    EXPECT_FALSE(api.reset_keyword_list(0));
    EXPECT_EQ(api.get_error(), 308);
}

TEST_F(HeaderFileTest, TheListGrowsByTensAndReadsEveryEntry) {
    std::string header;
    // With 35 entries the list has to grow past 10, 20 and 30, and the last ten are only partly
    // used. Entry 34 is stored as key34=102.
    for (int i = 0; i < 35; ++i) header += record("key" + std::to_string(i), std::to_string(i * 3));
    m.put("C:\\DOCS\\LETTER.HDR", header);
    ASSERT_TRUE(api.create_keyword_list(0));
    INT values[35];
    // The list is given pointers into keys and values, so both arrays stay in place until
    // read_header has run.
    std::string keys[35];
    for (int i = 0; i < 35; ++i) {
        keys[i] = "KEY" + std::to_string(i); // keywords match ignoring case
        ASSERT_TRUE(api.read_int(keys[i].c_str(), -1, &values[i]));
    }
    ObjectReference ref = letter();
    ASSERT_TRUE(api.read_header(&ref));
    for (int i = 0; i < 35; ++i) EXPECT_EQ(values[i], i * 3);
    api.forget_keyword_list();
}

// Holds copies of what one read delivered, so that tests can check it after the list has been
// released.
struct ReadOutcome {
    BOOL result;
    WORD error;
    std::string name;
    INT doc_type;
    DateRecord date;
};

// Replaces LETTER.HDR with the given bytes and reads it through a fresh list asking for a text, a
// number and a date. Each has its own default, so an absent record can be told from a stored one.
// name_max may be at most 24, because the buffer needs one more byte for the closing zero.
ReadOutcome read_letter(FilingMachine& m, KestfilApi& api, const std::string& bytes, INT name_max = 24) {
    m.put("C:\\DOCS\\LETTER.HDR", bytes);
    ReadOutcome out{};
    char name[25] = {};
    EXPECT_TRUE(api.create_keyword_list(0));
    api.read_string("obj_name", "(none)", name, name_max);
    api.read_int("doc_type", -3, &out.doc_type);
    api.read_date("created_date", -1, &out.date);
    ObjectReference ref = dos_reference("C:\\DOCS", "LETTER.HDR");
    out.result = api.read_header(&ref);
    // Fetched before the list is released, so that the code belongs to the read and not to a later
    // call.
    out.error = api.get_error();
    out.name = name;
    api.forget_keyword_list();
    return out;
}

TEST_F(HeaderFileTest, ReadingEdgeCases) {
    std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    // The name and doc_type of a row count only where result is 1; the two failing date rows hold
    // fillers. A valid date has exactly 14 digits, year to second, so 13 and 15 digits make the
    // whole read fail and do not fall back to the default.
    struct Case {
        const char* what;
        std::string bytes;
        BOOL result;
        std::string name;
        INT doc_type;
    } cases[] = {
        {"empty header gives the defaults", "", 1, "(none)", -3},
        {"record without terminator is ignored", record("doc_type", "48") + "obj_name=Cut", 1, "(none)", 48},
        {"keyword in capitals matches", record("OBJ_NAME", "Caps"), 1, "Caps", -3},
        {"a second record never overwrites the first", record("obj_name", "First") + record("obj_name", "Second"),
         1, "First", -3},
        {"short file without = has no records", std::string(200, '#'), 1, "(none)", -3},
        {"date of 13 characters fails the read", record("created_date", "2003040506070"), 0, "", 0},
        {"date of 15 characters fails the read", record("created_date", "200304050607080"), 0, "", 0},
        {"negative integer", record("doc_type", "-2"), 1, "(none)", -2},
    };
    for (const Case& c : cases) {
        ReadOutcome out = read_letter(m, api, c.bytes);
        EXPECT_EQ(out.result, c.result) << c.what;
        if (c.result) {
            EXPECT_EQ(out.name, c.name) << c.what;
            EXPECT_EQ(out.doc_type, c.doc_type) << c.what;
        }
    }
    // Text with a maximum of 12 from a 20-character value.
    ReadOutcome cut = read_letter(m, api, record("obj_name", twenty), 12);
    // The maximum counts characters without the closing zero, so 12 yields ABCDEFGHIJKL.
    EXPECT_EQ(cut.name, twenty.substr(0, 12));
    // An absent date sets only the first field.
    ReadOutcome absent = read_letter(m, api, "");
    // The default of -1 lands in the seconds, where no real date can have it, so this field tells
    // whether a date was found. The unary plus makes it an int, which prints as a number if the
    // check fails.
    EXPECT_EQ(+absent.date.second, -1);
}

TEST_F(HeaderFileTest, ACorruptHeaderIsDeletedAndItsContentsStays) {
    m.put("C:\\DOCS\\LETTER.DOC", "the letter");
    // A valid record does not save the file: 600 characters without an equals sign after it make
    // the read fail with 340, while 200 of them alone passed above as a header without records.
    ReadOutcome out = read_letter(m, api, record("obj_name", "x") + std::string(600, '#'));
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.error, 340);
    EXPECT_FALSE(m.exists("C:\\DOCS\\LETTER.HDR"));
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.DOC"), "the letter");
}

TEST_F(HeaderFileTest, RewriteKeepsOtherRecordsInOrderAndAppendsNewOnes) {
    std::string long_note(900, 'n');
    // The rewrite has to treat these records differently. The first obj_name is replaced where it
    // stands and the second dropped, waste_path is deleted, and note, Type_ID and icon_id are
    // copied unchanged, including the capitals in the key. doc_type and old_location have no
    // record yet, so they go to the end in the order they were set.
    m.put("C:\\DOCS\\LETTER.HDR", record("obj_name", "Old") + record("note", long_note) +
                                      record("Type_ID", "WORDPRO") + record("obj_name", "Stale") +
                                      record("waste_path", "X.HDR") + record("icon_id", "7"));
    ASSERT_TRUE(api.create_keyword_list(0));
    ASSERT_TRUE(api.write_string("obj_name", "New"));
    ASSERT_TRUE(api.write_int("doc_type", 48));
    ASSERT_TRUE(api.delete_keyword("waste_path"));
    // The sum is 196880, which needs more than 16 bits; a value cut to a WORD would come out as
    // 272.
    ASSERT_TRUE(api.write_long("old_location", 65536 * 3 + 272));
    ObjectReference ref = letter();
    ASSERT_TRUE(api.write_header(&ref, nullptr)) << api.get_error();
    api.forget_keyword_list();
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.HDR"), record("obj_name", "New") + record("note", long_note) +
                                                 record("Type_ID", "WORDPRO") + record("icon_id", "7") +
                                                 record("doc_type", "48") + record("old_location", "196880"));
    // No temporary file is left on the drive.
    for (const auto& entry : std::filesystem::directory_iterator(m.host("C:\\")))
        EXPECT_NE(entry.path().extension(), ".TMP") << entry.path();
}

TEST_F(HeaderFileTest, DatesRoundTripAfter2000AndCurrentDateIsTheClocks) {
    // The fields run from second to year, with months counted from 0 and years from 1900, so 11 is
    // December and 124 is 2024.
    DateRecord written{59, 30, 23, 31, 11, 2024 - 1900}; // 2024-12-31 23:30:59
    ASSERT_TRUE(api.create_keyword_list(0));
    api.write_date("modified_date", &written);
    api.write_current_date("accessed_date");
    ObjectReference made = letter();
    // Without an existing header the call creates the second reference's file from the list alone.
    ASSERT_TRUE(api.write_header(nullptr, &made)) << api.get_error();
    api.forget_keyword_list();
    // The exact match on accessed_date holds only while the virtual clock still stands at the
    // second set in machine.ini.
    EXPECT_EQ(m.get("C:\\DOCS\\LETTER.HDR"),
              record("modified_date", "20241231233059") + record("accessed_date", "20030405060708"));

    DateRecord read{}, now{};
    ASSERT_TRUE(api.create_keyword_list(0));
    api.read_date("modified_date", -1, &read);
    api.read_date("accessed_date", -1, &now);
    ASSERT_TRUE(api.read_header(&made));
    api.forget_keyword_list();
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
    // The clock's 2003-04-05 reads back as year 103 and month 3.
    EXPECT_EQ(+now.year, 103);
    EXPECT_EQ(+now.month, 3);
    EXPECT_EQ(+now.second, 8);
}

TEST_F(HeaderFileTest, NewHeadersAndCopiesWithChanges) {
    m.put("C:\\DOCS\\LETTER.HDR", record("obj_name", "Letter") + record("contents", "LETTER.DOC"));
    // One list serves all the writes in this test, both successful and failed, and is released
    // only at the end.
    ASSERT_TRUE(api.create_keyword_list(0));
    api.write_string("obj_name", "Copy");
    ObjectReference source = letter();
    ObjectReference target = dos_reference("C:\\DOCS", "COPY.HDR");
    // With both references given, the source's records are merged with the list and written to the
    // target, leaving the source as the base. The contents record is carried over as it is, so the
    // copy names the same LETTER.DOC.
    ASSERT_TRUE(api.write_header(&source, &target)) << api.get_error();
    EXPECT_EQ(m.get("C:\\DOCS\\COPY.HDR"), record("obj_name", "Copy") + record("contents", "LETTER.DOC"));
    // The new header exists now: a second creation fails and changes nothing.
    EXPECT_FALSE(api.write_header(nullptr, &target));
    EXPECT_EQ(api.get_error(), 302);
    EXPECT_EQ(m.get("C:\\DOCS\\COPY.HDR"), record("obj_name", "Copy") + record("contents", "LETTER.DOC"));
    // A missing existing header leaves no new file behind.
    ObjectReference missing = dos_reference("C:\\DOCS", "GONE.HDR");
    ObjectReference third = dos_reference("C:\\DOCS", "THIRD.HDR");
    // The source is missing, so the call must fail with 326 and must not leave an empty or partial
    // target.
    EXPECT_FALSE(api.write_header(&missing, &third));
    EXPECT_EQ(api.get_error(), 326);
    EXPECT_FALSE(m.exists("C:\\DOCS\\THIRD.HDR"));
    EXPECT_FALSE(api.write_header(&missing, nullptr));
    EXPECT_EQ(api.get_error(), 326);
    EXPECT_EQ(api.errno_to_error(), 326);
    api.forget_keyword_list();
}

TEST_F(HeaderFileTest, HeadersAreHiddenWhenTheSettingSaysSo) {
    // Must be set before the header is written, since the attribute is expected on the file as
    // soon as it has been created.
    m.config().hide_header_files = true;
    ASSERT_TRUE(api.create_keyword_list(0));
    api.write_string("obj_name", "Hidden");
    ObjectReference made = letter();
    ASSERT_TRUE(api.write_header(nullptr, &made));
    api.forget_keyword_list();
    unsigned attributes = 0;
    ASSERT_EQ(winsys::crt::_dos_getfileattr("C:\\DOCS\\LETTER.HDR", &attributes), 0u);
    // Compares the whole attribute value, so a read-only or system bit would fail the test too.
    // DOS itself sets the archive bit on a newly written file.
    EXPECT_EQ(attributes, winsys::crt::a_hidden | winsys::crt::a_arch);
}

TEST_F(HeaderFileTest, DeletingAHeaderRespectsTheLockOnNetworkDrives) {
    m.make_directory("N:\\SHARED");
    m.put("N:\\SHARED\\BOX.HDR", record("ref_count", "000002") + record("doc_type", "3"));
    ObjectReference box = dos_reference("N:\\SHARED", "BOX.HDR");
    // With 0 as the second argument a ref_count above zero blocks the deletion with 304; with 1,
    // as further down, the same header is deleted regardless of its count.
    EXPECT_FALSE(api.delete_header(&box, 0));
    EXPECT_EQ(api.get_error(), 304);
    // The reference was made from a directory and a file name alone, so the 3 was read from the
    // header, even though the deletion was refused.
    EXPECT_EQ(+box.doc_type, 3);
    EXPECT_TRUE(m.exists("N:\\SHARED\\BOX.HDR"));
    EXPECT_TRUE(api.delete_header(&box, 1));
    EXPECT_FALSE(m.exists("N:\\SHARED\\BOX.HDR"));

    m.put("N:\\SHARED\\FREE.HDR", record("ref_count", "000000"));
    ObjectReference free_box = dos_reference("N:\\SHARED", "FREE.HDR");
    EXPECT_TRUE(api.delete_header(&free_box, 0));
    // The first call removed the file, so the second reports 326, the same code a missing header
    // gives when it is rewritten.
    EXPECT_FALSE(api.delete_header(&free_box, 0));
    EXPECT_EQ(api.get_error(), 326);
}

} // namespace
} // namespace ordano::testing
