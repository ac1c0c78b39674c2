// The system tables through the library's exports: lookups by example,
// listings, the change log and its commit, and files that are not as the
// library writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/config/system/system_fixture.h"

namespace ordano::testing {
namespace {

using config::ConversionTableRecord;
using config::EditorRecord;
using config::UserRecord;

// Three editors as a user's DOC holds them.
const std::string kThreeEditors =
    "48:name=Letter:id=LETTER:docstruct=f:icon=41:extension=TXT,120,WRI,0:pos=i:appl_type=W:"
    "format=ASCII:edit=\"C:\\ED\\ED.EXE\":print=\"C:\\ED\\ED.EXE /p\":\r\n"
    "49:name=Memo:id=MEMO:docstruct=f:icon=42:extension=ME,0,LOG,0,DOC,130:edit=memo.exe:\r\n"
    "-3:name=Sheets:docstruct=d:icon=43:edit=\"say \"\"hi\"\"\":\r\n";

using SystemTables = AnnaTablesTest;

TEST_F(SystemTables, AMissingFileListsAsEmpty) {
    // Starts at 99 so that the 1 expected below can only have been written by the call.
    WORD size = 99;
    EXPECT_FALSE(get_list(config::kListEditors, nullptr, &size));
    EXPECT_EQ(size, 1);
    // Filled with 'x' so that the check for NUL proves the call wrote the list's closing byte.
    char names[1] = {'x'};
    EXPECT_TRUE(get_list(config::kListEditors, names, &size));
    EXPECT_EQ(names[0], '\0');
}

TEST_F(SystemTables, ListsNamesInFileOrderAndAsksForRoom) {
    write_file(kAnnaEditors, kThreeEditors + "50:name=" + std::string(45, 'N') + ":\r\n");
    WORD size = 0;
    EXPECT_FALSE(get_list(config::kListEditors, nullptr, &size));
    // Each name counts with its NUL: Letter 7, Memo 5, Sheets 7, the 45 N's cut to 40 make 41, and
    // one more NUL ends the list, 61 in all.
    const WORD needed = 7 + 5 + 7 + 41 + 1;
    EXPECT_EQ(size, needed);
    // One byte short, 60 instead of 61: the call must refuse and report the full size again.
    std::vector<char> small(needed - 1);
    WORD small_size = needed - 1;
    EXPECT_FALSE(get_list(config::kListEditors, small.data(), &small_size));
    EXPECT_EQ(small_size, needed);
    EXPECT_EQ(names(config::kListEditors),
              (std::vector<std::string>{"Letter", "Memo", "Sheets", std::string(40, 'N')}));
}

TEST_F(SystemTables, FindsRecordsByExample) {
    write_file(kAnnaEditors, kThreeEditors);
    struct Case {
        const char* what;
        EditorRecord key;
        const char* found; // nullptr: no record
    };
    // A number of -3 in a key leaves the number out of the match, as an empty string does for a
    // name. DOC is Memo's third extension but stands in the key's first entry, so a match may not
    // depend on the position.
    EditorRecord by_extension = editor("", "", -3);
    set_text(by_extension.extension[0].extension, "DOC");
    EditorRecord by_character = editor("", "", -3);
    by_character.docstruct = 'd';
    // The name fits only Letter and the type_id only Memo, so no single record satisfies both.
    EditorRecord mismatch = editor("Letter", "MEMO", -3);
    EditorRecord any_editor = editor("", "", -3);
    const Case cases[] = {
        {"name only", editor("Memo", "", -3), "Memo"},
        {"type_id whatever its number", editor("", "LETTER", 7), "Letter"},
        {"number only", editor("", "", 49), "Memo"},
        {"an extension in any entry", by_extension, "Memo"},
        {"a character field", by_character, "Sheets"},
        {"names compare with case", editor("memo", "", -3), nullptr},
        {"every field must match", mismatch, nullptr},
        {"an empty key matches the first", any_editor, "Letter"},
    };
    // Taken by value because a successful get overwrites the key with the record it found, and the
    // table is const.
    for (Case c : cases) {
        bool found = get(&c.key);
        EXPECT_EQ(found, c.found != nullptr) << c.what;
        if (found && c.found) {
            EXPECT_STREQ(c.key.name, c.found) << c.what;
        }
    }
}

TEST_F(SystemTables, ReadsEveryFieldOfARecord) {
    write_file(kAnnaEditors, kThreeEditors);
    EditorRecord letter = editor("Letter", "", -3);
    ASSERT_TRUE(get(&letter));
    EXPECT_STREQ(letter.id.type_id, "LETTER");
    EXPECT_EQ(INT(letter.id.doc_type), 48);
    EXPECT_EQ(letter.docstruct, 'f');
    EXPECT_EQ(INT(letter.icon), 41);
    EXPECT_STREQ(letter.extension[0].extension, "TXT");
    EXPECT_EQ(INT(letter.extension[0].icon_id), 120);
    EXPECT_STREQ(letter.extension[1].extension, "WRI");
    // The line gives two extension pairs, TXT,120 and WRI,0, so the third entry stays empty.
    EXPECT_EQ(letter.extension[2].extension[0], '\0');
    EXPECT_EQ(letter.pos, 'i');
    EXPECT_EQ(letter.appl_type, 'W');
    EXPECT_STREQ(letter.format, "ASCII");
    EXPECT_STREQ(letter.edit, "C:\\ED\\ED.EXE");
    // The line has no edit2 key; a field that is not mentioned reads as empty.
    EXPECT_STREQ(letter.edit2, "");
    EXPECT_STREQ(letter.print, "C:\\ED\\ED.EXE /p");

    EditorRecord sheets = editor("Sheets", "", -3);
    ASSERT_TRUE(get(&sheets));
    EXPECT_EQ(sheets.id.type_id[0], '\0');
    // Sheets has the number -3 in the file itself and no id, so here -3 is the stored value and
    // not just what the key held.
    EXPECT_EQ(INT(sheets.id.doc_type), -3);
    // Inside a quoted value a doubled quote stands for one, so the closing three are one quote of
    // the text and the end of the value.
    EXPECT_STREQ(sheets.edit, "say \"hi\"");
}

TEST_F(SystemTables, TheUsersListGivesTheCurrentUserForAnEmptyKey) {
    UserRecord user;
    ASSERT_TRUE(empty(config::kListUsers, &user));
    // No [USER] record has been written here; the answer comes from anna being made current in
    // SetUp.
    ASSERT_TRUE(get(&user));
    EXPECT_STREQ(user.name, "anna");
    EXPECT_STREQ(user.directory, kAnnaDirectory);
}

TEST_F(SystemTables, ConversionTablesFillTheRestWithTheIdentity) {
    write_file("C:\\ORDANO\\_ORDANO.INI", "[CONVTAB]\r\n-3:format=ABC:table=65,66,67:\r\n");
    ConversionTableRecord key;
    ASSERT_TRUE(empty(config::kListConversionTables, &key));
    set_text(key.format, "ABC");
    ASSERT_TRUE(get(&key));
    EXPECT_EQ(key.table[0], 65);
    EXPECT_EQ(key.table[1], 66);
    EXPECT_EQ(key.table[2], 67);
    // The file gives entries 0 to 2 only. From 3 on each entry must hold its own index, up to 255;
    // ASSERT stops at the first that differs.
    for (int i = 3; i < 256; ++i) ASSERT_EQ(key.table[i], i);
}

TEST_F(SystemTables, AnAdditionAndItsDeletionLeaveTheFileWithoutIt) {
    write_file(kAnnaEditors, kThreeEditors);
    EditorRecord draft = editor("Draft", "DRAFT", 60);
    ASSERT_TRUE(add(&draft));
    // Draft is not in DOC, so this deletion has only the logged addition to cancel; the commit
    // must write neither.
    ASSERT_TRUE(remove(&draft));
    ASSERT_TRUE(commit());
    EXPECT_EQ(names(config::kListEditors), (std::vector<std::string>{"Letter", "Memo", "Sheets"}));
    EditorRecord key = editor("Draft", "", -3);
    EXPECT_FALSE(get(&key));
}

TEST_F(SystemTables, CommitMergesTheChangeLog) {
    write_file(kAnnaEditors, kThreeEditors);
    // Lists the names before the changes, so that the listing after the commit also shows that
    // records read earlier are not given out again.
    ASSERT_EQ(names(config::kListEditors), (std::vector<std::string>{"Letter", "Memo", "Sheets"}));
    EditorRecord memo = editor("Memo", "", -3);
    ASSERT_TRUE(get(&memo));
    EditorRecord draft = editor("Draft", "DRAFT", 60);
    draft.docstruct = 'f';
    set_text(draft.edit, "C:\\DRAFT\\DRAFT.EXE");
    ASSERT_TRUE(add(&draft));
    // Deletes with the full record that get filled in, not with the bare key.
    ASSERT_TRUE(remove(&memo));
    EXPECT_TRUE(file_exists("C:\\USERS\\ANNA\\DOC.LOG"));

    ASSERT_TRUE(commit());
    // Memo is gone from the middle, the others keep their order and the addition comes last.
    EXPECT_EQ(names(config::kListEditors), (std::vector<std::string>{"Letter", "Sheets", "Draft"}));
    EXPECT_FALSE(file_exists("C:\\USERS\\ANNA\\DOC.LOG"));
    EXPECT_FALSE(file_exists("C:\\USERS\\ANNA\\DOC.TMP"));
    // The backup holds the file exactly as it was before the commit.
    EXPECT_EQ(read_file("C:\\USERS\\ANNA\\DOC.BAK"), kThreeEditors);
    std::string merged = read_file(kAnnaEditors);
    // Draft is the last record, so the text from its "60:" to the end of the file must be this and
    // no more. Empty fields are written with their keys. The first line breaks after 76
    // characters, before the ":" that closes format, because the next ":" lies beyond 78.
    EXPECT_EQ(merged.substr(merged.rfind("60:")),
              "60:name=Draft:id=DRAFT:docstruct=f:icon=0:extension=:pos=:appl_type=:format=\\\r\n"
              ":edit=\"C:\\DRAFT\\DRAFT.EXE\":edit2=:create=:create2=:print=:\r\n");
    EditorRecord found = editor("Draft", "", -3);
    ASSERT_TRUE(get(&found));
    EXPECT_STREQ(found.edit, "C:\\DRAFT\\DRAFT.EXE");
    // A commit with nothing changed leaves the file alone.
    ASSERT_TRUE(commit());
    // Compared byte for byte, so a commit that rewrote the file in another form would fail here.
    EXPECT_EQ(read_file(kAnnaEditors), merged);
}

TEST_F(SystemTables, GetUpdatedSeesChangesBeforeTheCommitAndCancelDropsThem) {
    write_file(kAnnaEditors, kThreeEditors);
    EditorRecord memo = editor("Memo", "", -3);
    ASSERT_TRUE(get(&memo));
    ASSERT_TRUE(remove(&memo));
    // Keeps the name Memo and changes only edit, so the log holds a deletion and then an addition
    // for the same name.
    EditorRecord renamed = memo;
    set_text(renamed.edit, "memo2.exe");
    ASSERT_TRUE(add(&renamed));

    EditorRecord key = editor("Memo", "", -3);
    ASSERT_TRUE(get_updated(&key));
    EXPECT_STREQ(key.edit, "memo2.exe"); // the log's addition wins
    // The key is built afresh because get_updated filled it in; with edit still "memo2.exe" it
    // could not match the file's record, as every field set must match.
    key = editor("Memo", "", -3);
    ASSERT_TRUE(get(&key));
    EXPECT_STREQ(key.edit, "memo.exe"); // lookups see the file until the commit

    EditorRecord removed = editor("Sheets", "", -3);
    ASSERT_TRUE(get(&removed));
    ASSERT_TRUE(remove(&removed));
    // Sheets is still in the file, but its logged deletion has to hide it from get_updated.
    key = editor("Sheets", "", -3);
    EXPECT_FALSE(get_updated(&key));

    ASSERT_TRUE(cancel());
    EXPECT_FALSE(file_exists("C:\\USERS\\ANNA\\DOC.LOG"));
    // With the log gone the same lookup finds Sheets again, and the file was never touched.
    key = editor("Sheets", "", -3);
    EXPECT_TRUE(get_updated(&key));
    EXPECT_EQ(read_file(kAnnaEditors), kThreeEditors);
}

TEST_F(SystemTables, LongRecordsAreContinuedAndReadBackUnchanged) {
    // The name and the type_id contain the characters that part fields and entries in the file,
    // colon, quote and comma, so they only survive if they are quoted on writing.
    EditorRecord wide = editor("A wide editor: \"quoted\" and long", "WIDE,1", 77);
    wide.docstruct = 'd';
    wide.icon = -12;
    set_text(wide.extension[0].extension, "ABC");
    wide.extension[0].icon_id = 150;
    set_text(wide.extension[1].extension, "Z");
    wide.extension[1].icon_id = 7;
    wide.pos = 'i';
    wide.appl_type = 'D';
    set_text(wide.format, "Western");
    set_text(wide.edit, "C:\\TOOLS\\" + std::string(150, 'e') + " /x:1 \"%f\"");
    set_text(wide.edit2, std::string(200, '2'));
    // A run of 100 colons offers a break at every character, while the e's and 2's offer none.
    set_text(wide.create, "create " + std::string(100, ':'));
    set_text(wide.print, "print \\ %f \\");
    ASSERT_TRUE(add(&wide));
    ASSERT_TRUE(commit());

    // Breaks fall before the last ":" that fits, or after 78 characters
    // when there is none (the long run of e's and 2's).
    std::istringstream lines(read_file(kAnnaEditors));
    std::string line;
    // Length of the line before, without its continuation mark. A line may start with something
    // other than ":" only if the one before was filled to 78.
    std::size_t previous_length = 0;
    int physical = 0;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        if (physical++ > 0 && previous_length < 78) {
            EXPECT_EQ(line[0], ':') << line;
        }
        // The backslash that marks a continuation is not counted in the 78 characters.
        if (line.back() == '\\') line.pop_back();
        EXPECT_LE(line.size(), 78u) << line;
        previous_length = line.size();
    }
    // Keeps the loop above from passing on an empty file or one that was hardly broken.
    EXPECT_GE(physical, 10);

    EditorRecord key = editor("", "WIDE,1", -3);
    ASSERT_TRUE(get(&key));
    // Compares whole structs, including the bytes behind each string's NUL. Those are zero in wide
    // because editor() and set_text() clear them, so get must not leave anything there either.
    EXPECT_EQ(std::memcmp(&key, &wide, sizeof wide), 0);
}

TEST_F(SystemTables, FilesNotAsTheLibraryWritesThemReadWithoutHarm) {
    // The length is given because the bytes include a NUL, at which a string built from the
    // literal alone would end.
    const std::string binary("\x01\x02\xff\xfe\x00\x7f junk\r\n", 13);
    write_file(kAnnaEditors,
               "48:name=Good:colour=green:thisisaverylongunknownkeyname=1:id=GOOD:\r\n" +
                   ("49:name=Long:edit=" + std::string(5000, 'x') + ":\r\n") + binary +
                   "50:name=\"Unterminated:id=OPEN\r\n"
                   "[NOWHERE]\r\n51:name=StillEditors:\r\n"
                   "[USER]\r\n1:name=bob:directory=\"C:\\USERS\\BOB\":\r\n"
                   "[EDITOR]\r\n[EDITOR]\r\n52:name=Back:\r\n"
                   "# comment\r\n\r\n   53:name=Indented:\r\n"
                   "54:name=NoLineEnd:");
    // The open quote in record 50 runs to the end of its line and takes ":id=OPEN" into the name.
    // The unknown section [NOWHERE] does not end the editors, so 51 counts; [USER] does, so bob is
    // left out until [EDITOR] resumes the list. The indented record and the one without a line end
    // are not listed.
    EXPECT_EQ(names(config::kListEditors), (std::vector<std::string>{"Good", "Long", "Unterminated:id=OPEN",
                                                                     "StillEditors", "Back"}));
    EditorRecord key = editor("Long", "", -3);
    ASSERT_TRUE(get(&key));
    // The 5000 x's are cut to the 200 characters that edit takes.
    EXPECT_EQ(std::string(key.edit), std::string(200, 'x'));
    key = editor("Good", "", -3);
    ASSERT_TRUE(get(&key));
    // The id stands behind an unknown key and an overlong one, so both must be skipped without
    // losing the rest of the line.
    EXPECT_STREQ(key.id.type_id, "GOOD");
    EXPECT_EQ(INT(key.id.doc_type), 48);
}

TEST_F(SystemTables, RecordsOfAnotherUserGoWhenTheUserChanges) {
    write_file(kAnnaEditors, kThreeEditors);
    EditorRecord key = editor("Memo", "", -3);
    ASSERT_TRUE(get(&key));
    // Removes the file behind the library's back, so the next lookup can only be answered from
    // memory.
    std::filesystem::remove(machine_.host(kAnnaEditors));
    key = editor("Memo", "", -3);
    EXPECT_TRUE(get(&key)); // kept in the cache

    add_user("bob", kBobDirectory);
    ASSERT_TRUE(set_user("bob"));
    key = editor("Memo", "", -3);
    EXPECT_FALSE(get(&key));
    // A refused name does not leave bob in place: the lookup below finds no current user.
    EXPECT_FALSE(set_user("nobody"));
    UserRecord user;
    ASSERT_TRUE(empty(config::kListUsers, &user));
    EXPECT_FALSE(get(&user)); // no current user any more
}

TEST_F(SystemTables, ListsWithoutATypeKeyMergeUnderTheirSections) {
    const std::string system_file = "C:\\ORDANO\\_ORDANO.INI";
    write_file(system_file, "[USER]\r\n-3:name=bob:directory=\"C:\\USERS\\BOB\":\r\n");
    ConversionTableRecord table;
    ASSERT_TRUE(empty(config::kListConversionTables, &table));
    set_text(table.format, "Upper");
    // Turns 'a' (97) into 'A' (65) and so on up to 'z'; every other byte stands for itself.
    for (int i = 0; i < 256; ++i) table.table[i] = static_cast<BYTE>(i >= 'a' && i <= 'z' ? i - 32 : i);
    ASSERT_TRUE(add(&table));
    UserRecord carol;
    ASSERT_TRUE(empty(config::kListUsers, &carol));
    set_text(carol.name, "carol");
    set_text(carol.directory, "C:\\USERS\\CAROL");
    ASSERT_TRUE(add(&carol));
    // One commit takes in the changes of two lists that share a file. It starts with only a [USER]
    // section, so carol must join bob there and the table must not end up among the users.
    ASSERT_TRUE(commit());

    EXPECT_EQ(names(config::kListUsers), (std::vector<std::string>{"bob", "carol"}));
    EXPECT_EQ(names(config::kListConversionTables), (std::vector<std::string>{"Upper"}));
    ConversionTableRecord key;
    ASSERT_TRUE(empty(config::kListConversionTables, &key));
    // An empty key matches the first record, here the only one, Upper.
    ASSERT_TRUE(get(&key));
    EXPECT_EQ(std::memcmp(&key, &table, sizeof table), 0);
}

TEST_F(SystemTables, TheInstallersCopyHasTablesOfItsOwn) {
    write_file(kAnnaEditors, kThreeEditors);
    Library installer_copy("C:\\ORDANO\\KISETUP.DLL");
    auto installer_get = installer_copy.fn<&config::STGET>(92);
    UserRecord user;
    ASSERT_TRUE(empty(config::kListUsers, &user));
    // SetUp chose anna through lib_ only; the second library has its own state and no current user
    // yet.
    EXPECT_FALSE(installer_get(&user)); // anna is KESTCONF's user only
    EditorRecord key = editor("Memo", "", -3);
    EXPECT_FALSE(installer_get(&key));
    ASSERT_TRUE(installer_copy.fn<&config::STSETCURRENTUSER>(95)("anna"));
    // Uses the same key again, so the failed lookup must have left it fit to find Memo.
    EXPECT_TRUE(installer_get(&key));
}

// Built on SystemTablesTest because the SetUp of AnnaTablesTest calls set_user, which would be the
// first use before the logs are in place.
TEST_F(SystemTablesTest, FirstUseDropsTheUncommittedLogsOfTheSystemWideLists) {
    write_file("C:\\ORDANO\\DOC.LOG", "left over");
    write_file("C:\\ORDANO\\_ORDANO.LOG", "left over");
    write_file("C:\\USERS\\ANNA\\DOC.LOG", "left over");
    ASSERT_TRUE(set_user("anna"));
    EXPECT_FALSE(file_exists("C:\\ORDANO\\DOC.LOG"));
    EXPECT_FALSE(file_exists("C:\\ORDANO\\_ORDANO.LOG"));
    EXPECT_TRUE(file_exists("C:\\USERS\\ANNA\\DOC.LOG")); // a user's changes are the user's
}

} // namespace
} // namespace ordano::testing
