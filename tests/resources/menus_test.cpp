// The language library's menus as the desktop loads them: by name through
// the module's name table, and by number; every item's command id, text,
// key hint and separator in place, none grayed or checked, the help command
// on the bar itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

// The items text is compared whole with what describe() writes, so the four spaces per level and
// the newline after the last item count too.
struct ExpectedMenu {
    const char* name;
    int number;
    // One line per item: a popup's text, then its items indented, "-" for
    // a separator, "ID TEXT" for a command (a tab written \t).
    const char* items;
};

// The texts are raw strings, so \t in them is a backslash and a t, the same two characters that
// shown() puts for a tab. A popup's line has no id in front, which tells it from a command on the
// bar such as 1152.
const ExpectedMenu kMenus[] = {
    {"DESKTOPMENU", 1, R"(&Actions
    1100 &Create...\tIns
    1101 &Open\tEnter
    1102 Cop&y\tF8
    1104 &Delete\tDel
    1121 Searc&h...
    -
    1107 &Select All
    1116 D&eselect All
    1105 &More Info...
    1103 &File
    1109 &Import...
    -
    1111 E&xit...
    -
    1151 &About Ordano...
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
&Setup
    1140 &Editors...
    1146 &Services...
    1142 &Tools...
    1141 &Archives...
    -
    1143 S&ystem...
    -
    1145 &Install...
    1144 &Control...
1152 &Help (F1)
)"},
    {"FILINGMENU", 2, R"(&Actions
    1100 &Create...\tIns
    1101 &Open\tEnter
    1102 Cop&y\tF8
    1104 &Delete\tDel
    1121 Searc&h...
    -
    1107 &Select All
    1116 D&eselect All
    1105 &More Info...
    1108 &To Desktop
    1109 &Import...
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
)"},
    {"FLOPPYMENU", 3, R"(&Actions
    1100 &Create...\tIns
    1101 &Open\tEnter
    1102 Cop&y\tF8
    1104 &Delete\tDel
    1121 Searc&h...
    -
    1107 &Select All
    1116 D&eselect All
    1105 &More Info...
    1108 &To Desktop
    1109 &Import...
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
)"},
    {"WASTEMENU", 4, R"(&Actions
    1114 &Restore
    1104 &Delete\tDel
    1121 Searc&h...
    1105 &More Info...
    1107 &Select All
    1116 D&eselect All
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
)"},
    {"TEMPLATEMENU", 5, R"(&Actions
    1100 &Create...\tIns
    1101 &Open\tEnter
    1102 Cop&y\tF8
    1104 &Delete\tDel
    1121 Searc&h...
    -
    1107 &Select All
    1116 D&eselect All
    1105 &More Info...
    1109 &Import...
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
)"},
    {"DIRECTORYMENU", 6, R"(&Actions
    1101 &Open\tEnter
    1102 Cop&y\tF8
    1104 &Delete\tDel
    1121 Searc&h...
    -
    1107 &Select All
    1116 D&eselect All
    1105 &More Info...
    1109 &Import...
    -
    1111 E&xit...
&View
    1138 All + &DOS Files
    1132 &All
    1133 &Partial...
    -
    1134 By &Type
    1135 By &Name
    -
    1106 Arrange &Icons\tF5
    1117 &Refresh\tShift+F5
)"},
};

// Keeps a menu text on one readable line: a real tab before the key hint becomes two visible
// characters, and the rest passes unchanged, '&' included.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\t' ? std::string("\\t") : std::string(1, c);
    return out;
}

// Walks the menu by position, since separators and popups have no command id to ask by, and calls
// itself for each popup with a deeper indent. The lines are appended to out in menu order.
void describe(HMENU menu, const std::string& indent, std::string& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[80] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // The popup test has to come before the separator test. For a popup GetMenuState returns
        // the number of items in the high byte, and MF_SEPARATOR is 0x0800: a View popup of 9
        // items gives 0x09 there, which has that bit set and would be written as "-".
        if (HMENU popup = GetSubMenu(menu, i); popup != 0) {
            out += indent + shown(text) + "\n";
            describe(popup, indent + "    ", out);
        } else if ((state & MF_SEPARATOR) != 0) {
            out += indent + "-\n";
        } else {
            // Nothing starts grayed or checked: the desktop sets the states.
            std::string flags;
            // No expected text holds these words, so a single grayed, disabled or checked item
            // makes the whole comparison fail and shows which one it was.
            if ((state & (MF_GRAYED | MF_DISABLED)) != 0) flags += " GRAYED";
            if ((state & MF_CHECKED) != 0) flags += " CHECKED";
            out += indent + std::to_string(GetMenuItemID(menu, i)) + " " + shown(text) + flags + "\n";
        }
    }
}

std::string describe(HMENU menu) {
    std::string out;
    describe(menu, "", out);
    return out;
}

TEST(LanguageMenus, EachMenuByNameAndByNumberHoldsItsItems) {
    // The Windows calls below need a running system, so the machine is set up first and lives
    // until the test ends.
    ordano::testing::SystemMachine machine;
    for (const char* file : {"C:\\ORDANO\\KESTLANG.DLL", "C:\\ORDANO\\KILANG.DLL"}) {
        // LoadLibrary reports failure as a value below 32, not as zero.
        const HINSTANCE language = LoadLibrary(file);
        ASSERT_GE(language, 32) << file;
        for (const ExpectedMenu& menu : kMenus) {
            const HMENU by_name = LoadMenu(language, menu.name);
            ASSERT_NE(by_name, 0) << file << " " << menu.name;
            EXPECT_EQ(describe(by_name), menu.items) << file << " " << menu.name;
            // MAKEINTRESOURCE passes the number in place of a name pointer, so this lookup goes
            // round the name table and must still reach the same items.
            const HMENU by_number = LoadMenu(language, MAKEINTRESOURCE(menu.number));
            ASSERT_NE(by_number, 0) << menu.number;
            EXPECT_EQ(describe(by_number), menu.items) << menu.number;
            // A menu that is not attached to a window is not freed with one, so both copies are
            // destroyed by hand.
            DestroyMenu(by_name);
            DestroyMenu(by_number);
        }
        EXPECT_NE(LoadMenu(language, "DesktopMenu"), 0) << "names are found in any case";
        // The menus are numbered 1 to 6, so 7 is the first number that must find nothing.
        EXPECT_EQ(LoadMenu(language, MAKEINTRESOURCE(7)), 0);
        FreeLibrary(language);
    }
}

} // namespace
