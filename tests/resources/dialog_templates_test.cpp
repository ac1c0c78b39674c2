// Every dialog template of the language library holds the controls its
// dialog procedure works with: each id with its class, its style's type, the
// further style bits the procedure relies on, the text where the dialog
// spells one out, and whether it starts shown; in the font "HELV" 8, on the
// 4-unit grid, and laid out so that every text fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/kestlang/kestlang_module.h"
#include "tests/resources/dialog_layout.h"
#include "tests/resources/expected_controls.h"
#include "tests/support/system_machine.h"
#include "winsys/windows.h"

namespace {

namespace res = winsys::resources;
using Control = ordano::testing::ExpectedControl;
// Short names for the last column of the table, which says whether a control is visible when the
// dialog opens.
constexpr auto shown = ordano::testing::Start::shown;
constexpr auto hidden = ordano::testing::Start::hidden;

// The bits edit fields share in the table: they are reached with Tab and have a border. Rows that
// also need scrolling add ES_AUTOHSCROLL to it.
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER;
// LBS_NOTIFY makes a list box tell its dialog about selections and double clicks, so a procedure
// that reacts to the list depends on it. Sorting is left out here, because these lists keep their
// strings in the order they were added.
constexpr DWORD kList = LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL;
// With LBS_SORT an added string goes to its alphabetical place, so the index of an entry need not
// be the order in which it was added.
constexpr DWORD kSorted = kList | LBS_SORT;
// An icon place: an empty frame that is never shown (its outline would cut
// into the icon painted at its top left) and leaves the mouse to the dialog.
constexpr DWORD kPlace = SS_WHITEFRAME;

// The table is built once, before the tests run, by a function called on the spot. That lets the
// rows with regular ids come from loops while the finished table stays const. The rows hold
// pointers to string literals, which remain valid for the whole run.
const std::vector<Control> kControls = [] {
    // A row gives the dialog, the control id, the class, the type, the text, further style bits
    // and the start state. Thus the row for 1433 in dialog 1000 asks for a push button "<<" that
    // takes Tab and starts hidden. An id means something only together with its dialog: 1407 is
    // "Change &Icon" in 1000 and "&Change" in 1001. A null text states none, while "" states an
    // empty one. The automatic button types change their own mark when clicked, while the plain
    // ones wait for the procedure to do it, so the two are not interchangeable.
    std::vector<Control> c = {
        {1000, 1501, "button", BS_RADIOBUTTON, "&Document", WS_GROUP | WS_TABSTOP, shown},
        {1000, 1502, "button", BS_RADIOBUTTON, "Com&partment", 0, shown},
        {1000, 1503, "button", BS_RADIOBUTTON, "Edit&or Template", 0, shown},
        {1000, 1300, "edit", 0, nullptr, kEdit, shown},
        {1000, 1310, "edit", 0, nullptr, kEdit, shown},
        {1000, 1800, "static", SS_LEFT, "&Templates", 0, shown},
        {1000, 1601, "listbox", 0, nullptr, kSorted | LBS_USETABSTOPS, shown},
        {1000, 1433, "button", BS_PUSHBUTTON, "<<", WS_TABSTOP, hidden},
        {1000, 1404, "button", BS_PUSHBUTTON, ">>", WS_TABSTOP, shown},
        {1000, 1, "button", BS_DEFPUSHBUTTON, "Create", WS_TABSTOP, shown},
        {1000, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1000, 1407, "button", BS_PUSHBUTTON, "Change &Icon", WS_TABSTOP, shown},
        {1001, 1300, "edit", 0, nullptr, kEdit, shown},
        {1001, 1212, "static", SS_LEFT, nullptr, 0, shown},
        {1001, 1600, "listbox", 0, nullptr, kList, shown},
        {1001, 1603, "listbox", 0, nullptr, kList, shown},
        {1001, 1407, "button", BS_PUSHBUTTON, "&Change", WS_TABSTOP, shown},
        {1001, 1301, "edit", 0, nullptr, kEdit, shown},
        {1001, 1310, "edit", 0, nullptr, kEdit, shown},
        {1001, 1202, "static", SS_LEFT, "&Editors", 0, shown},
        {1001, 1606, "listbox", 0, nullptr, kSorted, shown},
        {1001, 1710, "button", BS_AUTOCHECKBOX, "&Save Original File", 0, shown},
        {1001, 1712, "button", BS_AUTOCHECKBOX, "Free&ze Original Filename", 0, shown},
        {1001, 1203, "static", SS_LEFT, "Import directory as:", 0, shown},
        {1001, 1502, "button", BS_AUTORADIOBUTTON, "Com&partment", WS_GROUP, shown},
        {1001, 1501, "button", BS_AUTORADIOBUTTON, "&Document", 0, shown},
        {1001, 1, "button", BS_DEFPUSHBUTTON, "Import", WS_TABSTOP, shown},
        {1001, 2, "button", BS_PUSHBUTTON, "Exit", WS_TABSTOP, shown},
        {1001, 1410, "button", BS_PUSHBUTTON, "Change &Icon", WS_TABSTOP, shown},
        {1002, 1704, "button", BS_AUTOCHECKBOX, "&View DOS Files", 0, shown},
        {1002, 1606, "listbox", 0, nullptr, kSorted | LBS_MULTIPLESEL, shown},
        {1002, 1300, "edit", 0, nullptr, kEdit, shown},
        {1002, 1412, "button", BS_PUSHBUTTON, "&Select All", WS_TABSTOP, shown},
        {1002, 1413, "button", BS_PUSHBUTTON, "&Clear All", WS_TABSTOP, shown},
        {1002, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1002, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1003, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1004, 1301, "edit", 0, nullptr, kEdit, shown},
        {1004, 1200, "static", SS_LEFT, nullptr, 0, shown},
        {1004, 1, "button", BS_DEFPUSHBUTTON, "Rename", WS_TABSTOP, shown},
        {1004, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1005, 1300, "edit", 0, nullptr, kEdit | ES_AUTOHSCROLL, shown},
        {1005, 1708, "button", BS_CHECKBOX, "Run &Minimized", 0, shown},
        {1005, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1005, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1005, 1423, "button", BS_PUSHBUTTON, "&Browse", WS_TABSTOP, shown},
        {1006, 1300, "edit", 0, nullptr, kEdit, shown},
        {1006, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1006, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1008, 1300, "edit", 0, nullptr, kEdit, shown},
        {1008, 1310, "edit", 0, nullptr, kEdit, shown},
        {1008, 1, "button", BS_DEFPUSHBUTTON, "Create", WS_TABSTOP, shown},
        {1008, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1008, 1407, "button", BS_PUSHBUTTON, "Change &Icon", WS_TABSTOP, shown},
        {1009, 1711, "button", BS_CHECKBOX, "E&xit Windows", 0, shown},
        {1009, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1009, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1010, 1300, "edit", 0, nullptr, kEdit, shown},
        {1010, 1600, "listbox", 0, nullptr, kList, shown},
        {1010, 1603, "listbox", 0, nullptr, kList, shown},
        {1010, 1212, "static", SS_LEFT, nullptr, 0, shown},
        {1010, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1010, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1011, 1603, "listbox", 0, nullptr, kList, shown},
        {1011, 1212, "static", SS_LEFT, nullptr, 0, shown},
        {1011, 1407, "button", BS_PUSHBUTTON, "&Change", WS_TABSTOP, shown},
        {1011, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1011, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1013, 1613, "static", kPlace, "", 0, hidden},
        {1013, 1432, "button", BS_PUSHBUTTON, "&Next", WS_TABSTOP, shown},
        {1013, 1433, "button", BS_PUSHBUTTON, "&Previous", WS_TABSTOP, shown},
        {1013, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1013, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1020, 1300, "edit", 0, nullptr, kEdit, shown},
        {1020, 1302, "edit", 0, nullptr, kEdit, shown},
        {1020, 1202, "static", SS_LEFT, "Editor", 0, shown},
        {1020, 1203, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1204, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1201, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1208, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1207, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1209, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1205, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1211, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1206, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1210, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1212, "static", SS_LEFT, nullptr, 0, shown},
        {1020, 1712, "button", BS_CHECKBOX, "Free&ze Original Filename", 0, shown},
        {1020, 1, "button", BS_DEFPUSHBUTTON, "Save", WS_TABSTOP, shown},
        {1020, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1020, 1400, "button", BS_PUSHBUTTON, "&Open", WS_TABSTOP, shown},
        {1020, 1420, "button", BS_PUSHBUTTON, "&Location", WS_TABSTOP, shown},
        {1020, 1407, "button", BS_PUSHBUTTON, "Change &Icon", WS_TABSTOP, shown},
        {1025, 1332, "edit", 0, nullptr, kEdit, shown},
        {1025, 1, "button", BS_DEFPUSHBUTTON, "Log in", WS_TABSTOP, shown},
        {1025, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1048, 1709, "button", BS_CHECKBOX, "&Run in tools menu", 0, shown},
        {1048, 1604, "listbox", 0, nullptr, kList, shown},
        {1048, 1408, "button", BS_PUSHBUTTON, "&Add", WS_TABSTOP, shown},
        {1048, 1407, "button", BS_PUSHBUTTON, "&Change", WS_TABSTOP, shown},
        {1048, 1409, "button", BS_PUSHBUTTON, "&Delete", WS_TABSTOP, shown},
        {1048, 1, "button", BS_DEFPUSHBUTTON, "Save", WS_TABSTOP, shown},
        {1048, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1049, 1310, "edit", 0, nullptr, kEdit, shown},
        {1049, 1314, "edit", 0, nullptr, kEdit | ES_AUTOHSCROLL, shown},
        {1049, 1423, "button", BS_PUSHBUTTON, "&Browse", WS_TABSTOP, shown},
        {1049, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1049, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1050, 1319, "edit", 0, nullptr, kEdit, shown},
        {1050, 1325, "edit", 0, nullptr, kEdit, shown},
        {1050, 1701, "button", BS_CHECKBOX, "Backup into &Wastebasket", 0, shown},
        {1050, 1, "button", BS_DEFPUSHBUTTON, "Save", WS_TABSTOP, shown},
        {1050, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1051, 1616, "listbox", 0, nullptr, kList, shown},
        {1051, 1408, "button", BS_PUSHBUTTON, "&Add", WS_TABSTOP, shown},
        {1051, 1407, "button", BS_PUSHBUTTON, "&Change", WS_TABSTOP, shown},
        {1051, 1409, "button", BS_PUSHBUTTON, "&Delete", WS_TABSTOP, shown},
        {1051, 1, "button", BS_DEFPUSHBUTTON, "Save", WS_TABSTOP, shown},
        {1051, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1052, 1310, "edit", 0, nullptr, kEdit, shown},
        {1052, 1314, "edit", 0, nullptr, kEdit | ES_AUTOHSCROLL, shown},
        {1052, 1613, "static", kPlace, "", 0, hidden},
        {1052, 1407, "button", BS_PUSHBUTTON, "Change &Icon", WS_TABSTOP, shown},
        {1052, 1423, "button", BS_PUSHBUTTON, "&Browse", WS_TABSTOP, shown},
        {1052, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1052, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
        {1053, 1327, "edit", 0, nullptr, kEdit, shown},
        {1053, 1328, "edit", 0, nullptr, kEdit, shown},
        {1053, 1423, "button", BS_PUSHBUTTON, "&Browse", WS_TABSTOP, shown},
        {1053, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown},
        {1053, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown},
    };
    // Locations: for the current and the previous location a group box,
    // eight icon places in a staircase, and seven names, the first four
    // right of their icons, the last three left of them.
    for (int side : {0, 10}) {
        // side moves every id of a location by 10, which keeps the two sets apart: the group boxes
        // are 1931 and 1941. Their text is left null, so the table states none for them.
        c.push_back({1024, 1931 + side, "button", BS_GROUPBOX, nullptr, 0, shown});
        // The icon places are 1911 to 1918 for one location and 1921 to 1928 for the other. They
        // start hidden, like the icon places of the other dialogs.
        for (int k = 0; k < 8; ++k) c.push_back({1024, 1911 + side + k, "static", kPlace, "", 0, hidden});
        // The names follow their group box: 1932 to 1938 and 1942 to 1948. For k 0 to 3 they are
        // left-aligned, so 1935 is the last of these in the first set, and 1936 to 1938 are
        // right-aligned, which ends each text next to the icon on its right. They start with empty
        // text. DWORD on both arms gives the choice the type of the row's field.
        for (int k = 0; k < 7; ++k)
            c.push_back({1024, 1932 + side + k, "static", k < 4 ? DWORD{SS_LEFT} : DWORD{SS_RIGHT}, "", 0, shown});
    }
    // The one button of this dialog: it has no Cancel. With 16 rows for each location the dialog
    // comes to 33 rows.
    c.push_back({1024, 1, "button", BS_DEFPUSHBUTTON, "OK", WS_TABSTOP, shown});
    // Setup: Archives: each level's description beside its icon place, level
    // 6 (1309 and 1900) at the top, level 1 (1304 and 1905) at the bottom.
    for (int level = 1; level <= 6; ++level) {
        // The edit ids rise with the level while the icon ids fall, so the two ids of a level
        // always add up to 3209: 1304 and 1905 for level 1, 1309 and 1900 for level 6. A pair with
        // another sum joins a description to the wrong icon.
        c.push_back({1040, 1303 + level, "edit", 0, nullptr, kEdit, shown});
        c.push_back({1040, 1906 - level, "static", kPlace, "", 0, hidden});
    }
    // The rest of dialog 1040, whose ids follow no pattern. These 8 rows and the 12 from the loop
    // make 20 for the dialog.
    for (const Control& more : std::vector<Control>{
             {1040, 1326, "edit", 0, nullptr, kEdit, shown},
             {1040, 1423, "button", BS_PUSHBUTTON, "&Browse", WS_TABSTOP, shown},
             {1040, 1617, "listbox", 0, nullptr, kList, shown},
             {1040, 1408, "button", BS_PUSHBUTTON, "&Add", WS_TABSTOP, shown},
             {1040, 1407, "button", BS_PUSHBUTTON, "&Change", WS_TABSTOP, shown},
             {1040, 1409, "button", BS_PUSHBUTTON, "&Delete", WS_TABSTOP, shown},
             {1040, 1, "button", BS_DEFPUSHBUTTON, "Save", WS_TABSTOP, shown},
             {1040, 2, "button", BS_PUSHBUTTON, "Cancel", WS_TABSTOP, shown}})
        c.push_back(more);
    return c;
}();

// Pairs a dialog with the text of its title bar. The list of these is also the list of dialogs the
// library is expected to have, and both tests walk it.
struct Caption {
    int dialog;
    const char* text; // nullptr: no caption bar
};

// Keep this in rising order of id without repeats: the last test compares it, unsorted, with the
// sorted ids found in the library. A new dialog 1007 would have to stand between 1006 and 1008. It
// would also need its rows in kControls, since the first test checks the controls of every dialog
// listed here.
const Caption kCaptions[] = {
    {1000, "Create"},
    {1001, "Import"},
    {1002, "View Partial"},
    {1003, "About Ordano"},
    {1004, "Name already in Use"},
    {1005, "Start Application"},
    {1006, nullptr},
    {1008, "Create"},
    {1009, "Exit Ordano"},
    {1010, "Browse"},
    {1011, "Browse"},
    {1013, "Change Icon"},
    {1020, "More Info"},
    {1024, "Locations"},
    {1025, "Log in to Ordano"},
    {1040, "Setup: Archives"},
    {1048, "Setup: Tools"},
    {1049, "Setup: Tool"},
    {1050, "Setup: System"},
    {1051, "Setup: Services"},
    {1052, "Setup: Service"},
    {1053, "Setup: Archive"},
};

// Reads the resources from the module definition itself, so no library has to be loaded and the
// first test runs without a machine. Each test builds its own table.
res::ResourceTable language() { return ordano::testing::resources_of(ordano::resources::kestlang_definition("KESTLANG")); }

TEST(DialogTemplates, EachHoldsItsControls) {
    const res::ResourceTable table = language();
    for (const Caption& caption : kCaptions) {
        // Failures inside the shared control check would not say which dialog was at hand. The
        // trace adds its id to each of them.
        SCOPED_TRACE("dialog " + std::to_string(caption.dialog));
        const auto dialog = table.dialog(res::ResourceName(static_cast<WORD>(caption.dialog)));
        // The lines below read through the optional, so a dialog that is absent or unreadable ends
        // the test here. The other checks in this body use EXPECT and let the remaining dialogs be
        // looked at.
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->font_face, "HELV");
        EXPECT_EQ(dialog->font_size, 8);
        EXPECT_NE(dialog->style & DS_MODALFRAME, 0u);
        if (caption.text != nullptr) {
            EXPECT_EQ(dialog->caption, caption.text);
            // WS_CAPTION is two bits, the border and the dialog frame. Comparing with the whole
            // mask matters, because a dialog with just a border would pass a test for nonzero.
            EXPECT_EQ(dialog->style & WS_CAPTION, WS_CAPTION);
        } else {
            // Here neither of the two bits may be set, so a plain border fails as well. Dialog
            // 1006 is the one this applies to.
            EXPECT_EQ(dialog->style & WS_CAPTION, 0u);
        }
        // Labels without an id aside, every control is in the table.
        ordano::testing::expect_controls(*dialog, caption.dialog, kControls, true);
        // The class is tested before the type, because type numbers are reused between classes:
        // the number of a default push button is that of centred text in a static.
        const auto defaults = std::count_if(dialog->controls.begin(), dialog->controls.end(), [](const auto& c) {
            return c.class_name == "button" && ordano::testing::control_type(c) == BS_DEFPUSHBUTTON;
        });
        // Enter presses the default button, so there has to be one, and a second would leave it
        // unclear which is meant. In the table it is control 1 in every dialog.
        EXPECT_EQ(defaults, 1);
    }
}

TEST(DialogTemplates, EveryDialogOfTheLibraryIsListedOnTheGridAndFits) {
    ordano::testing::SystemMachine machine; // the layout is measured with the machine's fonts
    const res::ResourceTable table = language();
    std::vector<int> found;
    for (const auto& entry : table.entries()) {
        // The table holds resources of all types, and icons, menus and others may use the same
        // numbers, so the type is compared before the id is read.
        if (entry.type != res::ResourceName(res::type_id::dialog)) continue;
        // The expected list knows dialogs by number alone. A dialog with a name instead has no id
        // to compare and stops the test.
        ASSERT_TRUE(entry.name.is_id());
        const int id = entry.name.id();
        found.push_back(id);
        const auto dialog = table.dialog(entry.name);
        ASSERT_TRUE(dialog.has_value());
        for (const auto& c : dialog->controls) {
            // The grid applies to the top left corner and not to the size: x 44 passes and x 46
            // fails. Controls without a table row, such as plain labels, are checked too. EXPECT
            // reports every stray control in one run.
            EXPECT_TRUE(c.x % 4 == 0 && c.y % 4 == 0) << "dialog " << id << " control " << c.id << " at " << c.x << ","
                                                      << c.y;
        }
        // The lines of the layout check are shown in the failure, each naming its control, and the
        // message adds the dialog.
        EXPECT_EQ(ordano::testing::dialog_layout_faults(*dialog), std::vector<std::string>{}) << "dialog " << id;
    }
    std::vector<int> listed;
    for (const Caption& caption : kCaptions) listed.push_back(caption.dialog);
    // Only the found ids are sorted, so the order of dialogs inside the library does not matter.
    std::sort(found.begin(), found.end());
    // Works in both directions: a dialog in the library that nobody listed fails, and so does a
    // listed one the library lacks. This keeps a new dialog from escaping the control checks
    // above.
    EXPECT_EQ(found, listed);
}

} // namespace
