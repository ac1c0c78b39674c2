// Every dialog template of the language library holds the controls its
// dialog procedure works with: each id with its class, the style bits the
// procedure relies on, and the text where the dialog spells one out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/kestlang/kestlang_module.h"
#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_table.h"

namespace {

namespace res = winsys::resources;

struct Control {
    int id;
    const char* class_name;
    DWORD style;              // bits that must be set (the low kind bits of buttons and statics compared whole)
    const char* text = nullptr; // nullptr: any
};

struct Dialog {
    int id;
    const char* caption; // nullptr: no caption bar
    std::vector<Control> controls;
};

constexpr DWORD kRadio = BS_RADIOBUTTON;
constexpr DWORD kAutoRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_CHECKBOX;
constexpr DWORD kAutoCheck = BS_AUTOCHECKBOX;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER;
constexpr DWORD kList = LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL;
constexpr DWORD kSorted = kList | LBS_SORT;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kPlace = SS_WHITEFRAME; // an icon place: an empty frame the dialog paints into
constexpr DWORD kGroupBox = BS_GROUPBOX;

const std::vector<Dialog>& dialogs() {
    static const std::vector<Dialog> all = {
        {1000, "Create",
         {{1501, "button", kRadio | WS_GROUP | WS_TABSTOP, "&Document"},
          {1502, "button", kRadio, "Com&partment"},
          {1503, "button", kRadio, "Edit&or Template"},
          {1300, "edit", kEdit},
          {1310, "edit", kEdit},
          {1800, "static", kText, "&Templates"},
          {1601, "listbox", kSorted | LBS_USETABSTOPS},
          {1433, "button", kPush, "<<"},
          {1404, "button", kPush, ">>"},
          {1, "button", kDefault, "Create"},
          {2, "button", kPush, "Cancel"},
          {1407, "button", kPush, "Change &Icon"}}},
        {1001, "Import",
         {{1300, "edit", kEdit},
          {1212, "static", kText},
          {1600, "listbox", kList},
          {1603, "listbox", kList},
          {1407, "button", kPush, "&Change"},
          {1301, "edit", kEdit},
          {1310, "edit", kEdit},
          {1202, "static", kText, "&Editors"},
          {1606, "listbox", kSorted},
          {1710, "button", kAutoCheck, "&Save Original File"},
          {1712, "button", kAutoCheck, "Free&ze Original Filename"},
          {1203, "static", kText, "Import directory as:"},
          {1502, "button", kAutoRadio | WS_GROUP, "Com&partment"},
          {1501, "button", kAutoRadio, "&Document"},
          {1, "button", kDefault, "Import"},
          {2, "button", kPush, "Exit"},
          {1410, "button", kPush, "Change &Icon"}}},
        {1002, "View Partial",
         {{1704, "button", kAutoCheck, "&View DOS Files"},
          {1606, "listbox", kSorted | LBS_MULTIPLESEL},
          {1300, "edit", kEdit},
          {1412, "button", kPush, "&Select All"},
          {1413, "button", kPush, "&Clear All"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1003, "About Ordano", {{1, "button", kDefault, "OK"}}},
        {1004, "Name already in Use",
         {{1301, "edit", kEdit}, {1200, "static", kText}, {1, "button", kDefault, "Rename"}, {2, "button", kPush, "Cancel"}}},
        {1005, "Start Application",
         {{1300, "edit", kEdit | ES_AUTOHSCROLL},
          {1708, "button", kCheck, "Run &Minimized"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"},
          {1423, "button", kPush, "&Browse"}}},
        {1006, nullptr, {{1300, "edit", kEdit}, {1, "button", kDefault, "OK"}, {2, "button", kPush, "Cancel"}}},
        {1008, "Create",
         {{1300, "edit", kEdit},
          {1310, "edit", kEdit},
          {1, "button", kDefault, "Create"},
          {2, "button", kPush, "Cancel"},
          {1407, "button", kPush, "Change &Icon"}}},
        {1009, "Exit Ordano",
         {{1711, "button", kCheck, "E&xit Windows"}, {1, "button", kDefault, "OK"}, {2, "button", kPush, "Cancel"}}},
        {1010, "Browse",
         {{1300, "edit", kEdit},
          {1600, "listbox", kList},
          {1603, "listbox", kList},
          {1212, "static", kText},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1011, "Browse",
         {{1603, "listbox", kList},
          {1212, "static", kText},
          {1407, "button", kPush, "&Change"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1013, "Change Icon",
         {{1613, "static", kPlace, ""},
          {1432, "button", kPush, "&Next"},
          {1433, "button", kPush, "&Previous"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1020, "More Info",
         {{1300, "edit", kEdit},
          {1302, "edit", kEdit},
          {1202, "static", kText, "Editor"},
          {1203, "static", kText},
          {1204, "static", kText},
          {1201, "static", kText},
          {1208, "static", kText},
          {1207, "static", kText},
          {1209, "static", kText},
          {1205, "static", kText},
          {1211, "static", kText},
          {1206, "static", kText},
          {1210, "static", kText},
          {1212, "static", kText},
          {1712, "button", kCheck, "Free&ze Original Filename"},
          {1, "button", kDefault, "Save"},
          {2, "button", kPush, "Cancel"},
          {1400, "button", kPush, "&Open"},
          {1420, "button", kPush, "&Location"},
          {1407, "button", kPush, "Change &Icon"}}},
        {1024, "Locations", {}}, // filled below: two staircases
        {1025, "Log in to Ordano",
         {{1332, "edit", kEdit}, {1, "button", kDefault, "Log in"}, {2, "button", kPush, "Cancel"}}},
        {1040, "Setup: Archives", {}}, // filled below: six levels
        {1048, "Setup: Tools",
         {{1709, "button", kCheck, "&Run in tools menu"},
          {1604, "listbox", kList},
          {1408, "button", kPush, "&Add"},
          {1407, "button", kPush, "&Change"},
          {1409, "button", kPush, "&Delete"},
          {1, "button", kDefault, "Save"},
          {2, "button", kPush, "Cancel"}}},
        {1049, "Setup: Tool",
         {{1310, "edit", kEdit},
          {1314, "edit", kEdit | ES_AUTOHSCROLL},
          {1423, "button", kPush, "&Browse"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1050, "Setup: System",
         {{1319, "edit", kEdit},
          {1325, "edit", kEdit},
          {1701, "button", kCheck, "Backup into &Wastebasket"},
          {1, "button", kDefault, "Save"},
          {2, "button", kPush, "Cancel"}}},
        {1051, "Setup: Services",
         {{1616, "listbox", kList},
          {1408, "button", kPush, "&Add"},
          {1407, "button", kPush, "&Change"},
          {1409, "button", kPush, "&Delete"},
          {1, "button", kDefault, "Save"},
          {2, "button", kPush, "Cancel"}}},
        {1052, "Setup: Service",
         {{1310, "edit", kEdit},
          {1314, "edit", kEdit | ES_AUTOHSCROLL},
          {1613, "static", kPlace, ""},
          {1407, "button", kPush, "Change &Icon"},
          {1423, "button", kPush, "&Browse"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
        {1053, "Setup: Archive",
         {{1327, "edit", kEdit},
          {1328, "edit", kEdit},
          {1423, "button", kPush, "&Browse"},
          {1, "button", kDefault, "OK"},
          {2, "button", kPush, "Cancel"}}},
    };
    return all;
}

std::vector<Control> locations_controls() {
    std::vector<Control> out{{1, "button", kDefault, "OK"}};
    for (int side : {0, 10}) {
        out.push_back({1931 + side, "button", kGroupBox});
        for (int k = 0; k < 8; ++k) out.push_back({1911 + side + k, "static", kPlace, ""});
        // The first four names stand right of their icons, the last three left.
        for (int k = 0; k < 7; ++k) out.push_back({1932 + side + k, "static", k < 4 ? DWORD{SS_LEFT} : DWORD{SS_RIGHT}});
    }
    return out;
}

std::vector<Control> archives_controls() {
    std::vector<Control> out{{1326, "edit", kEdit},
                             {1423, "button", kPush, "&Browse"},
                             {1617, "listbox", kList},
                             {1408, "button", kPush, "&Add"},
                             {1407, "button", kPush, "&Change"},
                             {1409, "button", kPush, "&Delete"},
                             {1, "button", kDefault, "Save"},
                             {2, "button", kPush, "Cancel"}};
    for (int level = 1; level <= 6; ++level) {
        out.push_back({1303 + level, "edit", kEdit});
        out.push_back({1906 - level, "static", kPlace, ""}); // level 6 (1900) at the top
    }
    return out;
}

res::ResourceTable language() {
    auto table = res::ResourceTable::load(ordano::resources::kestlang_definition("KESTLANG").resources);
    if (!table) throw std::runtime_error(res::describe(table.error()));
    return std::move(*table);
}

const res::DialogControl* find(const res::DialogTemplate& dialog, int id) {
    for (const auto& c : dialog.controls)
        if (c.id == static_cast<WORD>(id)) return &c;
    return nullptr;
}

bool kind_matches(const Control& want, DWORD style) {
    // Buttons and statics keep their kind in the low four bits: compared whole.
    const std::string cls = want.class_name;
    if (cls == "button" || cls == "static") {
        if ((style & 0x0F) != (want.style & 0x0F)) return false;
        return (style & want.style & ~DWORD{0x0F}) == (want.style & ~DWORD{0x0F});
    }
    return (style & want.style) == want.style;
}

TEST(DialogTemplates, EachHoldsItsControlsWithTheirClassesStylesAndTexts) {
    const res::ResourceTable table = language();
    int checked = 0;
    for (Dialog d : dialogs()) {
        if (d.id == 1024) d.controls = locations_controls();
        if (d.id == 1040) d.controls = archives_controls();
        SCOPED_TRACE("dialog " + std::to_string(d.id));
        const auto dialog = table.dialog(res::ResourceName(static_cast<WORD>(d.id)));
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->font_face, "HELV");
        EXPECT_EQ(dialog->font_size, 8);
        EXPECT_NE(dialog->style & DS_MODALFRAME, 0u);
        if (d.caption != nullptr) {
            EXPECT_EQ(dialog->caption, d.caption);
            EXPECT_EQ(dialog->style & WS_CAPTION, WS_CAPTION);
        } else {
            EXPECT_EQ(dialog->style & WS_CAPTION, 0u);
        }
        for (const Control& want : d.controls) {
            const res::DialogControl* got = find(*dialog, want.id);
            ASSERT_NE(got, nullptr) << "control " << want.id;
            EXPECT_EQ(got->class_name, want.class_name) << "control " << want.id;
            EXPECT_TRUE(kind_matches(want, got->style)) << "control " << want.id << " style 0x" << std::hex << got->style;
            if (want.text != nullptr) {
                EXPECT_EQ(got->text.name(), want.text) << "control " << want.id;
            }
            ++checked;
        }
        // Every control but "<<" (hidden until a template compartment is entered) is shown.
        for (const auto& c : dialog->controls)
            EXPECT_EQ((c.style & WS_VISIBLE) != 0, !(d.id == 1000 && c.id == 1433)) << "control " << c.id;
        // Exactly one default push button.
        int defaults = 0;
        for (const auto& c : dialog->controls)
            if (c.class_name == "button" && (c.style & 0x0F) == BS_DEFPUSHBUTTON) ++defaults;
        EXPECT_EQ(defaults, 1);
    }
    EXPECT_GE(checked, 180);
}

TEST(DialogTemplates, EveryDialogOfTheLibraryIsInTheTableOnTheGrid) {
    const res::ResourceTable table = language();
    std::vector<int> found;
    for (const auto& entry : table.entries()) {
        if (entry.type != res::ResourceName(res::type_id::dialog)) continue;
        ASSERT_TRUE(entry.name.is_id());
        found.push_back(entry.name.id());
        const auto dialog = table.dialog(entry.name);
        ASSERT_TRUE(dialog.has_value());
        for (const auto& c : dialog->controls) {
            EXPECT_TRUE(c.x % 4 == 0 && c.y % 4 == 0) << "dialog " << entry.name.id() << " control " << c.id << " at "
                                                      << c.x << "," << c.y;
        }
    }
    std::vector<int> listed;
    for (const Dialog& d : dialogs()) listed.push_back(d.id);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, listed);
}

} // namespace
