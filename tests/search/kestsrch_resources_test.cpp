// The search program's resources: both dialogs with every control of their
// tables, their layout in the dialog font, the three icons, and a start that
// ends at once while the program's windows are not built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "search/kestsrch_module.h"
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
using winsys::resources::DialogTemplate;

using Control = ordano::testing::ExpectedControl;
// Short names keep each row of the table below on one line; they state whether a control is
// expected to be visible when its dialog opens.
constexpr auto shown = ordano::testing::Start::shown;
constexpr auto hidden = ordano::testing::Start::hidden;

constexpr DWORD kFrame = SS_WHITEFRAME;

// Every control of the two dialogs, as the program addresses them.
const std::vector<Control> kControls = [] {
    // Each row names the dialog, the control id, the window class, the style and the text, and
    // ends with the expected start state. An id is unique only within its dialog: 3042 is
    // "&Description" in 3001 and "Description" in 3002, so a row has to be matched on both
    // numbers. The lambda lets the table be filled by loops and still end up const.
    std::vector<Control> c = {
        {3001, 3041, "static", SS_LEFT, "&Name", 0, shown},
        {3001, 3042, "static", SS_LEFT, "&Description", 0, shown},
        {3001, 3043, "static", SS_LEFT, "&Owner", 0, shown},
        {3001, 3044, "static", SS_LEFT, "&Contents", 0, shown},
        {3001, 3045, "static", SS_LEFT, "C&reation date", 0, shown},
        {3001, 3048, "static", SS_LEFT, "&Modification date", 0, shown},
        {3001, 3051, "static", SS_CENTER, "dd", 0, shown},
        {3001, 3052, "static", SS_CENTER, "mm", 0, shown},
        {3001, 3053, "static", SS_CENTER, "yy", 0, shown},
        {3001, 3054, "static", SS_CENTER, "dd", 0, hidden},
        {3001, 3055, "static", SS_CENTER, "mm", 0, hidden},
        {3001, 3056, "static", SS_CENTER, "yy", 0, hidden},
        {3001, 3101, "button", BS_GROUPBOX, nullptr, 0, shown},
        {3001, 3077, "static", SS_RIGHT, nullptr, 0, hidden},
        {3001, 3057, "static", SS_LEFT, "items selected", 0, hidden},
        {3001, 3182, "button", BS_CHECKBOX, "M&atch lower/upper case", 0, shown},
        {3001, 3181, "button", BS_CHECKBOX, "&Stop at first match", 0, shown},
        {3001, 1, "button", BS_DEFPUSHBUTTON, "Search", 0, shown},
        {3001, 2, "button", BS_PUSHBUTTON, "Exit", 0, shown},

        {3002, 3061, "button", BS_GROUPBOX, "Fou&nd", 0, shown},
        {3002, 3137, "listbox", 0, nullptr, 0, shown},
        {3002, 3079, "static", SS_RIGHT, nullptr, 0, shown},
        {3002, 3059, "static", SS_LEFT, "Searched", 0, shown},
        {3002, 3078, "static", SS_RIGHT, nullptr, 0, shown},
        {3002, 3058, "static", SS_LEFT, "Found", 0, shown},
        {3002, 3016, "button", BS_PUSHBUTTON, "&Open", 0, shown},
        {3002, 3015, "button", BS_PUSHBUTTON, "&To Desktop", 0, shown},
        {3002, 3017, "button", BS_PUSHBUTTON, "&Delete", 0, shown},
        {3002, 3101, "button", BS_GROUPBOX, nullptr, 0, shown},
        {3002, 3192, "static", SS_BLACKFRAME, "", 0, shown},
        {3002, 3042, "static", SS_LEFT, "Description", 0, shown},
        {3002, 3071, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3043, "static", SS_LEFT, "Owner", 0, shown},
        {3002, 3072, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3046, "static", SS_LEFT, "Created", 0, shown},
        {3002, 3073, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3047, "static", SS_LEFT, "by", 0, shown},
        {3002, 3074, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3049, "static", SS_LEFT, "Modified", 0, shown},
        {3002, 3075, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3050, "static", SS_LEFT, "by", 0, shown},
        {3002, 3076, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3060, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3080, "static", SS_LEFT, nullptr, 0, shown},
        {3002, 3044, "button", BS_GROUPBOX, "Contents", 0, shown},
        {3002, 3081, "static", kFrame, "", 0, shown},
        {3002, 2, "button", BS_DEFPUSHBUTTON, "Exit", 0, shown},
        {3002, 3014, "button", BS_PUSHBUTTON, "&Pause", 0, shown},
        {3002, 3018, "button", BS_PUSHBUTTON, "&Refine", 0, shown},
        {3002, 3019, "button", BS_PUSHBUTTON, "&Undo", 0, shown},
        {3002, 3021, "button", BS_PUSHBUTTON, "Pre&vious", 0, shown},
        {3002, 3020, "button", BS_PUSHBUTTON, "Ne&xt", 0, shown},
    };
    // Runs of consecutive ids are appended by loops, which makes 22 more rows for 3001: six combo
    // boxes, four edits and twelve date fields. Of the date fields, 3158 to 3160 and 3164 to 3166
    // start hidden.
    for (int id = 3131; id <= 3136; ++id) c.push_back({3001, id, "combobox", CBS_DROPDOWNLIST, nullptr, 0, shown});
    for (int id = 3151; id <= 3154; ++id) c.push_back({3001, id, "edit", 0, nullptr, 0, shown});
    // The twelve date fields, three by three; each second date is hidden
    // until its operator is "between".
    for (int id = 3155; id <= 3166; ++id)
        c.push_back({3001, id, "edit", 0, nullptr, 0, (id >= 3158 && id <= 3160) || id >= 3164 ? hidden : shown});
    // Both dialogs carry these two runs under the same ids, seven visible labels and eight hidden
    // frames, so the loops add 15 rows for each dialog. With them the table expects 56 controls in
    // 3001 and 48 in 3002.
    for (int dialog : {3001, 3002}) {
        for (int id = 3102; id <= 3108; ++id) c.push_back({dialog, id, "static", SS_LEFT, nullptr, 0, shown});
        for (int id = 3111; id <= 3118; ++id) c.push_back({dialog, id, "static", kFrame, "", 0, hidden});
    }
    return c;
}();

// Reads the resources straight from the program's module definition, without booting a machine, so
// tests that only inspect templates and icons stay on this fixture. Those that need fonts, module
// loading or a running program use the derived one.
class SearchResources : public ::testing::Test {
  protected:
    void SetUp() override {
        table_ = ordano::testing::resources_of(ordano::search::kestsrch_definition());
    }

    ResourceTable table_;
};

// The layout is measured in the machine's fonts.
class SearchProgram : public SearchResources {
  protected:
    // Being a member, the machine is booted before SetUp runs and lasts until the test body is
    // done, and each test gets one of its own.
    ordano::testing::SystemMachine machine_;
};

TEST_F(SearchResources, BothDialogsHoldEveryControlOfTheirTablesAndNoOther) {
    for (int id : {3001, 3002}) {
        SCOPED_TRACE(id);
        auto dialog = table_.dialog(ResourceName(static_cast<WORD>(id)));
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->font_face, "Helv");
        EXPECT_EQ(dialog->font_size, 8);
        // The style is a bit mask, so only this one bit is tested and the other style bits may
        // change freely.
        EXPECT_NE(dialog->style & WS_MINIMIZEBOX, 0u) << "minimizing goes to the program's icon";
        ordano::testing::expect_controls(*dialog, id, kControls, true);
    }
    // The captions differ between the dialogs, so they are checked outside the loop, and both
    // lookups are asserted before either is dereferenced.
    auto query = table_.dialog(ResourceName(3001));
    auto results = table_.dialog(ResourceName(3002));
    ASSERT_TRUE(query && results);
    EXPECT_EQ(query->caption, "Ordano Search");
    EXPECT_EQ(results->caption, "Searching ...");
}

TEST_F(SearchProgram, TheLayoutHoldsInTheDialogFont) {
    for (int id : {3001, 3002}) {
        auto dialog = table_.dialog(ResourceName(static_cast<WORD>(id)));
        ASSERT_TRUE(dialog.has_value());
        // Comparing with an empty list, instead of asking whether the result is empty, makes a
        // failure print each entry that was returned.
        EXPECT_EQ(ordano::testing::dialog_layout_faults(*dialog), std::vector<std::string>{}) << "dialog " << id;
    }
}

TEST_F(SearchResources, EveryButtonOfTheResultsStandsAboveTheContentsExcerpt) {
    // Without a contents criterion the dialog ends just below the top of 3044.
    auto results = table_.dialog(ResourceName(3002));
    ASSERT_TRUE(results.has_value());
    // Stays -1 when the dialog has no control 3044, and the assertion after the loop then stops
    // the test before buttons are compared with a meaningless position.
    int contents_top = -1;
    for (const DialogControl& c : results->controls)
        if (c.id == 3044) contents_top = c.y;
    ASSERT_GT(contents_top, 0);
    // The low four bits of a button's style hold its kind, and the mask drops window bits such as
    // WS_CHILD and WS_VISIBLE: 0x50000007 & 0x0F gives 7, BS_GROUPBOX. Group boxes are left out
    // because they enclose other controls, and 3044 is itself one that starts at the limit.
    for (const DialogControl& c : results->controls)
        if (c.class_name == "button" && (c.style & 0x0F) != BS_GROUPBOX) {
            // The bottom edge may touch the limit: a button at y 100 with height 14 passes when
            // 3044 starts at 114 and fails at 113.
            EXPECT_LE(c.y + c.cy, contents_top) << c.id;
        }
}

TEST_F(SearchResources, TheStillIconAndTwoDifferentAnimationFrames) {
    std::vector<ordano::testing::SheetPicture> pictures;
    for (const char* name : {"icosrch0", "icosrch1", "ICOSRCH2"}) {
        auto icon = table_.icon(ResourceName(name));
        ASSERT_TRUE(icon.has_value()) << name;
        EXPECT_EQ(icon->width, 32);
        EXPECT_EQ(icon->height, 32);
        // The icon is compared with those already kept and only then added, so it never meets
        // itself; over three icons this covers all three pairs.
        for (const auto& other : pictures) EXPECT_NE(icon->argb, other.image.argb) << name;
        // The label is the count before the push, so the pictures are named 0, 1 and 2 in the
        // order of the list above.
        pictures.push_back({std::to_string(pictures.size()), *icon});
    }
    EXPECT_EQ(ordano::testing::write_icon_sheet(std::string(ORDANO_ARTIFACTS) + "/icons/kestsrch_icons.png", pictures), "");
}

TEST_F(SearchProgram, ScreenshotsOfBothDialogsForReviewByEye) {
    HINSTANCE module = LoadLibrary("C:\\ORDANO\\KESTSRCH.EXE");
    // In 16-bit Windows a result below 32 is an error code, not a handle, so a comparison with
    // zero would let a failed load through.
    ASSERT_GE(module, 32) << "a program's stub loads for its resources";
    EXPECT_EQ(ordano::testing::write_dialog_screenshots(machine_.machine(), module, {3001, 3002},
                                                        std::string(ORDANO_ARTIFACTS) + "/dialogs", "kestsrch"),
              std::vector<std::string>{});
    // Gives back the reference taken by LoadLibrary, after the screenshots, which need the
    // module's dialogs.
    FreeLibrary(module);
}

TEST_F(SearchProgram, StartingTheProgramEndsAtOnceWithExitCodeZero) {
    auto instance = static_cast<HINSTANCE>(WinExec("C:\\ORDANO\\KESTSRCH.EXE C:\\USER\\kestsrch.cmd", SW_SHOWNORMAL));
    // WinExec follows the same convention: values below 32 are errors, and the cast to an instance
    // handle means something only from 32 up.
    ASSERT_GE(instance, 32);
    // WinExec returns at the program's first wait: it has ended by then.
    EXPECT_TRUE(machine_.machine().launcher().program_ended(instance));
    // The module goes when its last instance ends, so a zero handle shows that nothing of the
    // program stayed loaded.
    EXPECT_EQ(GetModuleHandle("KESTSRCH"), 0);
    // WinExec reports the instance and not the exit code, so the entry point is called directly to
    // see its return value. The command line is an array because win_main takes a writable string,
    // and it holds the arguments without the program's path.
    auto definition = ordano::search::kestsrch_definition();
    char line[] = "C:\\USER\\kestsrch.cmd";
    EXPECT_EQ(definition.win_main(instance, 0, line, SW_SHOWNORMAL), 0);
}

} // namespace
