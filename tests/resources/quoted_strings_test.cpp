// Every string whose text the search program's and the installer's
// specifications quote is in the program's table byte for byte (ANSI, a line
// break in a message box as a single CR). Texts written for messages that are
// only described there are checked for being present and for taking their
// argument.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "installer/installer_module.h"
#include "search/kestsrch_module.h"
#include "tests/resources/expected_controls.h"
#include "winsys/kernel/resources/resource_table.h"

namespace {

using winsys::resources::ResourceTable;

// Tells which program's string table an entry belongs to; table_of() and the choice of table in
// the first test both go by it.
enum class Module { search, installer };

// One expected string: the table to look in, the id there and the full text. The view points at a
// literal, so it stays valid for the whole run, and its length counts blanks at either end.
struct Quoted {
    Module module;
    WORD id;
    std::string_view text;
};

// A text that occurs under two ids is listed under both, as with 4001 and 4005, 4210 and 4213, or
// 1083 and 1089, because each id is looked up on its own. In these literals \r is the single CR
// byte and a doubled backslash is one backslash in the text. Blanks at the ends are part of the
// text, as in 1049 and 1060. A new entry needs no other change, since the test walks the whole
// array.
constexpr Quoted kQuoted[] = {
    {Module::search, 4001, "Ordano Search"},
    {Module::search, 4002, "Refine Search"},
    {Module::search, 4003, "Searching ..."},
    {Module::search, 4004, "Search Results"},
    {Module::search, 4005, "Ordano Search"},
    {Module::search, 4101, "Not enough memory to carry out the search completely. Try closing some windows and repeat the search."},
    {Module::search, 4102, "More than 1000 items found. Only the first 1000 are shown."},
    {Module::search, 4103, "Item is locked.\rEither it is being worked on by another user or you have not closed it properly."},
    {Module::search, 4104, "Name already exists.\rSearch cannot execute the requested function."},
    {Module::search, 4109, "The selected item does not exist, or cannot be accessed at the moment, or you do not have the necessary access rights."},
    {Module::search, 4110, "Search is already active; if you want to start a second search you must first finish the current one."},
    {Module::search, 4151, "No matches found"},
    {Module::search, 4152, "Deleting an item from the wastebasket cannot be undone. Do you want to continue ?"},
    {Module::search, 4201, "&Name"},
    {Module::search, 4202, "&Description"},
    {Module::search, 4203, "Description"},
    {Module::search, 4204, "&Owner"},
    {Module::search, 4205, "Owner"},
    {Module::search, 4206, "&Contents"},
    {Module::search, 4207, "Contents"},
    {Module::search, 4208, "C&reation date"},
    {Module::search, 4209, "Created"},
    {Module::search, 4210, "by"},
    {Module::search, 4211, "&Modification date"},
    {Module::search, 4212, "Modified"},
    {Module::search, 4213, "by"},
    {Module::search, 4214, "dd"},
    {Module::search, 4215, "mm"},
    {Module::search, 4216, "yy"},
    {Module::search, 4217, "items selected"},
    {Module::search, 4218, "Found"},
    {Module::search, 4219, "Searched"},
    {Module::search, 4220, "Compartment"},
    {Module::search, 4221, "Editor"},
    {Module::search, 4222, "DOS File"},
    {Module::search, 4223, "DOS Directory"},
    {Module::search, 4224, "not accessible"},
    {Module::search, 4225, "Fou&nd"},
    {Module::search, 4301, "Search"},
    {Module::search, 4302, "Exit"},
    {Module::search, 4303, "Ne&xt"},
    {Module::search, 4304, "Pre&vious"},
    {Module::search, 4305, "&Pause"},
    {Module::search, 4306, "&Continue"},
    {Module::search, 4307, "&To Desktop"},
    {Module::search, 4308, "&File"},
    {Module::search, 4309, "R&estore"},
    {Module::search, 4310, "&Open"},
    {Module::search, 4311, "&Delete"},
    {Module::search, 4312, "&Refine"},
    {Module::search, 4313, "&Undo"},
    {Module::search, 4401, "is"},
    {Module::search, 4402, "before"},
    {Module::search, 4403, "between"},
    {Module::search, 4404, "after"},
    {Module::search, 4405, "contains"},
    {Module::search, 4406, "looks like"},
    {Module::search, 4407, "word(s)"},
    {Module::search, 4408, "is"},
    {Module::search, 4501, "&Stop at first match"},
    {Module::search, 4502, "M&atch lower/upper case"},
    {Module::installer, 1000, "INSTALL"},
    {Module::installer, 1001, "Ordano Installation"},
    {Module::installer, 1003, "KESTRAND DESKTOP"},
    {Module::installer, 1031, "NOT_INSTALLED"},
    {Module::installer, 1040, "Ordano Installation Instructions"},
    {Module::installer, 1041, "Starting Ordano automatically"},
    {Module::installer, 1042, "Install Ordano"},
    {Module::installer, 1043, "Remove user: %s"},
    {Module::installer, 1044, "Remove Ordano"},
    {Module::installer, 1045, "Start Ordano"},
    {Module::installer, 1046, "Add user: %s"},
    {Module::installer, 1047, "Change user: %s"},
    {Module::installer, 1048, "Ordano user"},
    {Module::installer, 1049, "Technical notes on: "},
    {Module::installer, 1050, "Setup Editor: %s"},
    {Module::installer, 1051, "Setup Editors"},
    {Module::installer, 1060, " network drive"},
    {Module::installer, 1061, "* None *"},
    {Module::installer, 1062, "All fixed drives"},
    {Module::installer, 1063, "Path only"},
    {Module::installer, 1071, "Copying directory: %s"},
    {Module::installer, 1072, "Copying file: %s"},
    {Module::installer, 1074, "Setting up: %s"},
    {Module::installer, 1081, "Ordano cannot create directory: %s"},
    {Module::installer, 1082, "Ordano cannot remove directory: %s"},
    {Module::installer, 1083, "Ordano cannot write: %s"},
    {Module::installer, 1084, "Ordano cannot find: %s"},
    {Module::installer, 1085, "Ordano cannot open: %s"},
    {Module::installer, 1087, "Cannot Load Dynamic Link Library: %s"},
    {Module::installer, 1088, "Cannot change drive!"},
    {Module::installer, 1089, "Ordano cannot write: %s"},
    {Module::installer, 1090, "Error while copying of directory: %s"},
    {Module::installer, 1091, "Error while copying of file: %s"},
    {Module::installer, 1101, "The user name cannot contain the characters:\r[ ] = \\ ;"},
    {Module::installer, 1102, "Invalid path"},
    {Module::installer, 1110, "Ordano is not properly installed on your system!"},
    {Module::installer, 1116, "Ordano has not been installed!"},
    {Module::installer, 1123, "%s has already been used!"},
    {Module::installer, 1124, "%s already used as editor identification!"},
    {Module::installer, 1129, "Insert program disk number %s and use OK."},
    {Module::installer, 1201, "%s already exists!"},
    {Module::installer, 1202, "Ordano does not know user: %s"},
    {Module::installer, 1203, "You must install at least one user."},
    {Module::installer, 1204, "%s has already been used by another Ordano user!"},
    {Module::installer, 1205, "%s has already been used by Ordano itself!"},
    {Module::installer, 1207, "Removal of this user has failed."},
    {Module::installer, 1208, "A user name cannot contain spaces."},
    {Module::installer, 1209, "Error while updating WIN.INI file."},
    {Module::installer, 1210, "Error while updating AUTOEXEC.BAT file: %s"},
    {Module::installer, 1211, "Cannot overwrite the currently active Ordano installation program."},
    {Module::installer, 1212, "Cannot delete the currently active Ordano installation program."},
    {Module::installer, 1214, "Error while updating STARTUP.CMD file: %s"},
    {Module::installer, 1300, "Error while searching for editors on your system"},
    {Module::installer, 1302, "Cannot add this editor to the list of recognised editors."},
    {Module::installer, 1303, "Do you want Ordano to overwrite:\r%s"},
    {Module::installer, 1305, "You have already set up the editor: %s"},
    {Module::installer, 1308, "Error while saving of Editor Setup details"},
    {Module::installer, 1309, "Error while reading of Editor Setup details"},
    {Module::installer, 1310, "Error while copying templates to user directory"},
    {Module::installer, 1315, "No spaces are allowed in an extension."},
    {Module::installer, 1317, "No technical notes available for this editor"},
    {Module::installer, 1318, "You have to enter a command in this field."},
    {Module::installer, 1321, "This extension has already been used."},
    {Module::installer, 1325, "non-text"},
    {Module::installer, 1326, "ANSI"},
};

// Written by us where only the meaning is given; true when the text takes a "%s".
struct Described {
    // An id in the installer's table; the search program has no entries of this kind.
    WORD id;
    // Checked both ways: false means that the text must not hold a "%s", not merely that it may
    // lack one.
    bool takes_argument;
};

// None of these ids is also in kQuoted, so their wording can change without touching this array as
// long as the argument stays as it is. When a text gains or loses its "%s", its flag has to change
// with it.
constexpr Described kDescribed[] = {
    {1070, true},  {1075, true},  {1080, true},  {1100, false}, {1111, false}, {1112, true},  {1114, false},
    {1120, true},  {1121, false}, {1125, false}, {1126, true},  {1127, true},  {1128, false}, {1130, false},
    {1131, true},  {1213, true},  {1304, true},  {1306, false}, {1307, false}, {1312, true},  {1313, false},
    {1314, true},  {1316, false}, {1320, true},  {1323, false},
};

// Builds the table from the program's definition, so neither program has to be started. Each call
// makes a new table, which the tests keep in a local for as long as they read texts from it.
ResourceTable table_of(Module module) {
    return ordano::testing::resources_of(module == Module::search ? ordano::search::kestsrch_definition()
                                                                  : ordano::installer::installer_definition("INSTALL"));
}

TEST(QuotedStrings, EveryQuotedTextIsThereByteForByte) {
    // Both tables are made once before the loop instead of once for each entry, and every entry
    // then picks its own.
    ResourceTable search = table_of(Module::search);
    ResourceTable installer = table_of(Module::installer);
    for (const Quoted& q : kQuoted) {
        const ResourceTable& table = q.module == Module::search ? search : installer;
        auto text = table.string(q.id);
        // A missing id ends the test here, because the next line reads the text; the entries after
        // it are then not looked at. A wrong text only records a failure and the loop goes on, so
        // one run can list several of them.
        ASSERT_TRUE(text.has_value()) << "no string " << q.id;
        // Length and bytes must both agree: "Technical notes on:" without its last blank would
        // fail for 1049, and a CR followed by a line feed would fail for 4103.
        EXPECT_EQ(*text, q.text) << "string " << q.id;
    }
}

// Apart from 1100, these ids are in kQuoted as well, so a wanted change of their wording has to be
// made in both places. They are repeated to pin the details that are easily tidied away: line
// breaks, odd blanks and backslashes.
TEST(QuotedStrings, SpellingsThatAreEasyToGetWrong) {
    ResourceTable search = table_of(Module::search);
    ResourceTable installer = table_of(Module::installer);
    // The result is compared as an optional, and an empty one equals no text, so a missing string
    // fails here without being read. The same holds for the other direct comparisons in this test.
    EXPECT_EQ(search.string(4103), "Item is locked.\rEither it is being worked on by another user or you have not closed it properly.");
    // "continue ?" is 10 characters long, 8 letters, a blank and the question mark, so the last 10
    // characters are cut out and compared. The blank before the question mark belongs to the text.
    EXPECT_EQ(search.string(4152)->substr(search.string(4152)->size() - 10), "continue ?");
    EXPECT_EQ(installer.string(1049), "Technical notes on: ") << "the editor's name follows";
    // The blank in front parts the words from the letter they are joined to.
    EXPECT_EQ(installer.string(1060), " network drive") << "follows the drive letter";
    // The text lists five characters, and the backslash among them is a single one once the
    // literal is read.
    EXPECT_EQ(installer.string(1101), "The user name cannot contain the characters:\r[ ] = \\ ;");
    // kDescribed holds 1100 as taking no argument, so the path has to stand in the text itself.
    // Only this part is looked for; the words round it are free.
    EXPECT_NE(installer.string(1100)->find("c:\\kobi"), std::string_view::npos);
}

TEST(QuotedStrings, DescribedMessagesAreWrittenAndTakeTheirArgument) {
    // Only the installer's table is needed, since every id in kDescribed is an installer id.
    ResourceTable installer = table_of(Module::installer);
    for (const Described& d : kDescribed) {
        auto text = installer.string(d.id);
        ASSERT_TRUE(text.has_value()) << "no string " << d.id;
        // At least 9 characters, which rules out an empty text or a short placeholder while
        // leaving the wording open.
        EXPECT_GT(text->size(), 8u) << d.id;
        // Two truth values are compared, so both mistakes fail: 1070 without a "%s", and 1100 with
        // one.
        EXPECT_EQ(text->find("%s") != std::string_view::npos, d.takes_argument) << d.id;
        // A lone CR passes, while a line feed fails whether it stands alone or after a CR.
        EXPECT_EQ(text->find('\n'), std::string_view::npos) << d.id << ": message boxes break lines with CR alone";
    }
}

} // namespace
