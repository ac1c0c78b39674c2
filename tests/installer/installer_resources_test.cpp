// The installer's resources: every dialog with the controls its tables name,
// their layout in the dialog font, the instructions beside each dialog, the
// icon, and starts that end at once while the program's dialogs are not
// driven.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "installer/installer_module.h"
#include "tests/resources/dialog_layout.h"
#include "tests/resources/dialog_screenshots.h"
#include "tests/resources/expected_controls.h"
#include "tests/resources/icon_sheet.h"
#include "tests/support/system_machine.h"
#include "winsys/kernel/resources/resource_table.h"
#include "winsys/windows.h"

namespace {

using winsys::resources::DialogControl;
using winsys::resources::ResourceName;
using winsys::resources::ResourceTable;

constexpr int kDialogs[] = {161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 177, 178};

const std::map<int, std::string> kCaptions = {
    {161, "Ordano Installation"}, {162, "Install Ordano"},       {163, "Ordano Start Option"},
    {164, "Remove Ordano"},       {165, "Add User"},             {166, "Remove user: "},
    {167, "Set up Editors for "}, {168, "Setup: Editor"},        {169, "Search for programs"},
    {170, "Programs found"},      {171, "Search for editors"},   {172, "Update PATH command"},
    {173, "PATH too long"},       {174, "Upgrade Ordano"},       {175, "Create Template"},
    {177, "Ordano Start Option"}, {178, "Update PATH command"},
};

using Control = ordano::testing::ExpectedControl;

// The controls the installer addresses, with the texts the tables give.
const std::vector<Control> kControls = {
    {161, 222, "button", BS_GROUPBOX, "Ordano"},
    {161, 206, "button", BS_PUSHBUTTON, "&Install"},
    {161, 207, "button", BS_PUSHBUTTON, "&Remove"},
    {161, 223, "button", BS_GROUPBOX, "&Users"},
    {161, 300, "listbox", 0, nullptr, LBS_NOTIFY},
    {161, 200, "button", BS_PUSHBUTTON, "&Add"},
    {161, 201, "button", BS_PUSHBUTTON, "&Change"},
    {161, 202, "button", BS_PUSHBUTTON, "&Delete"},
    {161, 210, "button", BS_PUSHBUTTON, "Set Start &Option"},
    {161, 2, "button", BS_DEFPUSHBUTTON, "E&xit"},

    {162, 326, "static", SS_LEFT, "&From which directory do you want to install Ordano ?"},
    {162, 283, "edit", 0, nullptr},
    {162, 327, "static", SS_LEFT, "&In which directory do you want to install Ordano ?"},
    {162, 281, "edit", 0, nullptr},
    {162, 1, "button", BS_DEFPUSHBUTTON, "OK"},
    {162, 2, "button", BS_PUSHBUTTON, "Cancel"},

    {163, 350, "combobox", CBS_DROPDOWNLIST, nullptr},
    {163, 284, "edit", 0, nullptr},
    {163, 1, "button", BS_DEFPUSHBUTTON, "OK"},

    {164, 321, "static", SS_LEFT, nullptr},
    {164, 250, "button", BS_AUTOCHECKBOX, "&Remove Ordano Directory completely"},
    {164, 1, "button", BS_DEFPUSHBUTTON, "OK"},

    {165, 331, "static", SS_LEFT, "User &Name"},
    {165, 282, "edit", 0, nullptr},
    {165, 332, "static", SS_LEFT, "User &Directory"},
    {165, 280, "edit", 0, nullptr},
    {165, 1, "button", BS_DEFPUSHBUTTON, "OK"},

    {166, 253, "button", BS_AUTOCHECKBOX, "Remove the &Complete user area "},
    {166, 254, "button", BS_AUTOCHECKBOX, "Remove the &Desktop "},
    {166, 258, "button", BS_AUTOCHECKBOX, "Remove the &Wastebasket "},
    {166, 255, "button", BS_AUTOCHECKBOX, "Remove &Archive : "},
    {166, 257, "button", BS_AUTOCHECKBOX, "Remove &Templates "},
    {166, 1, "button", BS_DEFPUSHBUTTON, "OK"},

    {167, 337, "static", SS_LEFT, "Recognized &Editors on your system"},
    {167, 301, "listbox", 0, nullptr, LBS_EXTENDEDSEL},
    {167, 211, "button", BS_PUSHBUTTON, "&More Info"},
    {167, 212, "button", BS_PUSHBUTTON, "Acce&pt"},
    {167, 213, "button", BS_PUSHBUTTON, "A&ccept All"},
    {167, 338, "static", SS_LEFT, "&Integrated Editors"},
    {167, 302, "listbox", 0, nullptr, LBS_NOTIFY},
    {167, 203, "button", BS_PUSHBUTTON, "&Add"},
    {167, 218, "button", BS_PUSHBUTTON, "C&hange"},
    {167, 219, "button", BS_PUSHBUTTON, "&Delete"},
    {167, 204, "button", BS_PUSHBUTTON, "&Search"},
    {167, 2, "button", BS_DEFPUSHBUTTON, "OK"},

    {168, 339, "static", SS_LEFT, "&Name"},
    {168, 287, "edit", 0, nullptr},
    {168, 343, "static", SS_LEFT, "&Open Command"},
    {168, 289, "edit", 0, nullptr},
    {168, 344, "static", SS_LEFT, "&Print Command"},
    {168, 290, "edit", 0, nullptr},
    {168, 204, "button", BS_PUSHBUTTON, "&Search"},
    {168, 211, "button", BS_PUSHBUTTON, "&More Info"},
    {168, 205, "button", BS_PUSHBUTTON, "Op&tions >>"},
    {168, 345, "static", SS_LEFT, "Editor &Identification"},
    {168, 291, "edit", 0, nullptr},
    {168, 346, "static", SS_LEFT, "&Version"},
    {168, 285, "edit", 0, nullptr},
    {168, 347, "button", BS_GROUPBOX, "Storage"},
    {168, 340, "button", BS_AUTORADIOBUTTON, "Fi&le", WS_GROUP},
    {168, 341, "button", BS_AUTORADIOBUTTON, "Di&rectory"},
    {168, 348, "static", SS_LEFT, "&Format (for contents search)"},
    {168, 307, "combobox", CBS_DROPDOWNLIST, nullptr},
    {168, 349, "static", SS_LEFT, "&Create Command"},
    {168, 288, "edit", 0, nullptr},
    {168, 351, "static", SS_LEFT, "Op&en Command for second startup"},
    {168, 295, "edit", 0, nullptr},
    {168, 352, "static", SS_LEFT, "Create Command for second start&up"},
    {168, 294, "edit", 0, nullptr},
    {168, 353, "button", BS_GROUPBOX, "Editor Icon (for import only)"},
    {168, 306, "static", SS_WHITEFRAME, ""},
    {168, 214, "button", BS_PUSHBUTTON, "C&hange Icon"},
    {168, 354, "button", BS_GROUPBOX, "Icons per E&xtension (for import only)"},
    {168, 292, "edit", 0, nullptr},
    {168, 215, "button", BS_PUSHBUTTON, "&Add"},
    {168, 217, "button", BS_PUSHBUTTON, "&Delete"},
    {168, 305, "listbox", 0, nullptr, LBS_NOTIFY},
    {168, 304, "static", SS_WHITEFRAME, ""},
    {168, 216, "button", BS_PUSHBUTTON, "Chan&ge Icon"},
    {168, 1, "button", BS_DEFPUSHBUTTON, "OK"},
    {168, 2, "button", BS_PUSHBUTTON, "Cancel"},

    {169, 286, "edit", 0, nullptr},
    {169, 308, "listbox", 0, nullptr, LBS_MULTIPLESEL},
    {170, 309, "listbox", 0, nullptr, LBS_NOTIFY},
    {171, 310, "listbox", 0, nullptr, LBS_MULTIPLESEL},
    {172, 284, "edit", 0, nullptr},
    {172, 322, "static", SS_LEFT, "&AUTOEXEC.BAT file:"},
    {173, 323, "static", SS_LEFT, "&PATH"},
    {173, 293, "edit", 0, nullptr},
    {174, 320, "static", SS_LEFT, nullptr},
    {174, 251, "button", BS_AUTOCHECKBOX, "&Remove Ordano from directory"},
    {174, 252, "button", BS_AUTOCHECKBOX, "&Backup Ordano Directory"},
    {174, 283, "edit", 0, nullptr, WS_DISABLED},
    {175, 220, "button", BS_DEFPUSHBUTTON, "&Create"},
    {175, 221, "button", BS_PUSHBUTTON, "&Import"},
    {175, 2, "button", BS_PUSHBUTTON, "Cancel"},
    {177, 350, "combobox", CBS_DROPDOWNLIST, nullptr},
    {178, 1, "button", BS_DEFPUSHBUTTON, "OK"},
};

class InstallerResources : public ::testing::Test {
  protected:
    void SetUp() override {
        table_ = ordano::testing::resources_of(ordano::installer::installer_definition("INSTALL"));
    }
    ResourceTable table_;
};

class InstallerProgram : public InstallerResources {
  protected:
    ordano::testing::SystemMachine machine_;
};

TEST_F(InstallerResources, EveryDialogWithItsCaptionAndTheControlsOfItsTable) {
    for (int id : kDialogs) {
        SCOPED_TRACE(id);
        auto dialog = table_.dialog(ResourceName(static_cast<WORD>(id)));
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->caption, kCaptions.at(id));
        EXPECT_NE(dialog->style & DS_MODALFRAME, 0u);
        ordano::testing::expect_controls(*dialog, id, kControls, false);
        // Every dialog can be left: OK, Cancel or Exit.
        EXPECT_TRUE(std::any_of(dialog->controls.begin(), dialog->controls.end(),
                                [](const DialogControl& c) { return c.id == 1 || c.id == 2; }));
    }
    // 176 is no dialog of the installer.
    EXPECT_FALSE(table_.dialog(ResourceName(176)).has_value());
}

TEST_F(InstallerResources, InstructionsForEveryDialogEndAtTheirBackslash) {
    for (WORD id = 510; id <= 530; ++id) {
        SCOPED_TRACE(id);
        auto index = table_.find(ResourceName(500), ResourceName(id));
        ASSERT_TRUE(index.has_value());
        auto bytes = table_.bytes(*index);
        std::string text(bytes.begin(), bytes.end());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\\'), text.size() - 1) << "one backslash, at the end";
        EXPECT_EQ(text.find('\0'), std::string::npos);
        EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos) << "no empty paragraph";
        EXPECT_GT(text.size(), 80u);
    }
    EXPECT_FALSE(table_.find(ResourceName(500), ResourceName(531)).has_value());
}

TEST_F(InstallerResources, TheInstallerIcon) {
    auto icon = table_.icon(ResourceName("INSTALLICON"));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(ordano::testing::write_icon_sheet(std::string(ORDANO_ARTIFACTS) + "/icons/installer_icons.png",
                                                {{"1", *icon}}),
              "");
}

TEST_F(InstallerProgram, TheLayoutOfEveryDialogHoldsInItsFont) {
    for (int id : kDialogs) {
        auto dialog = table_.dialog(ResourceName(static_cast<WORD>(id)));
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(ordano::testing::dialog_layout_faults(*dialog), std::vector<std::string>{}) << "dialog " << id;
    }
}

TEST_F(InstallerProgram, ScreenshotsOfEveryDialogForReviewByEye) {
    HINSTANCE module = LoadLibrary("C:\\ORDANO\\INSTALL.EXE");
    ASSERT_GE(module, 32) << "a program's stub loads for its resources";
    std::vector<int> dialogs(std::begin(kDialogs), std::end(kDialogs));
    EXPECT_EQ(ordano::testing::write_dialog_screenshots(machine_.machine(), module, dialogs,
                                                        std::string(ORDANO_ARTIFACTS) + "/dialogs", "install"),
              std::vector<std::string>{});
    FreeLibrary(module);
}

TEST_F(InstallerProgram, BothProgramsEndAtOnceWithExitCodeZero) {
    for (const char* name : {"INSTALL", "KESTINST"}) {
        SCOPED_TRACE(name);
        std::string command = std::string("C:\\ORDANO\\") + name + ".EXE";
        auto instance = static_cast<HINSTANCE>(WinExec(command.c_str(), SW_SHOWNORMAL));
        ASSERT_GE(instance, 32);
        // WinExec returns at the program's first wait: it has ended by then.
        EXPECT_TRUE(machine_.machine().launcher().program_ended(instance));
        EXPECT_EQ(GetModuleHandle(name), 0);
        char line[] = "";
        EXPECT_EQ(ordano::installer::installer_definition(name).win_main(instance, 0, line, SW_SHOWNORMAL), 0);
    }
}

} // namespace
