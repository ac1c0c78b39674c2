// Renaming an item in place: a click on its title opens an edit over it;
// Enter with a changed text renames it in the store, anything else leaves
// the store alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::HasSubstr;

// The names the headers on the desktop hold, with their files.
std::string desktop_headers(DesktopMachine& m) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(m.host("C:\\USERS\\DEMO\\DESKTOP"))) {
        // The comparison is case-sensitive, so only names ending in upper case .HDR count.
        if (entry.path().extension() != ".HDR") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string header = text.str();
        // The name runs from after the 9 characters of "obj_name=" to the next colon, so
        // "obj_name=To do:" in TO_DO.HDR adds "TO_DO.HDR=To do;".
        const auto at = header.find("obj_name=");
        names += entry.path().filename().string() + "=" +
                 header.substr(at + 9, header.find(':', at) - at - 9) + ";";
    }
    return names;
}

// Each test begins with the desktop started and the edit already open over "To do".
struct Rename : ::testing::Test {
    DesktopMachine m;
    std::string before;
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("C:\\ORDANO\\ORDANO.EXE").ok());
        before = desktop_headers(m);
        // Directory order is unspecified; with a single header the whole string can still be
        // compared exactly later.
        ASSERT_EQ(before, "TO_DO.HDR=To do;");
        // The title of "To do", below its icon in the second row.
        ASSERT_TRUE(m.driver().click_in(kDesktop, 37, 122).ok());
        ASSERT_TRUE(edit());
    }
    // Searches afresh on each call, so it also serves to tell whether an edit is open: 0 means
    // none. Windows at depth 0 are passed over.
    HWND edit() {
        for (const auto& w : m.driver().windows())
            if (w.class_name == "edit" && w.depth > 0) return w.handle;
        return 0;
    }
};

TEST_F(Rename, EnterWithANewNameRenamesTheObject) {
    char text[25] = {};
    GetWindowText(edit(), text, sizeof text);
    EXPECT_STREQ(text, "To do");
    // Nothing is deleted first: the typed text has to replace the old title.
    ASSERT_TRUE(m.driver().type("Shopping list").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(edit(), 0);
    // The = and ; around the name make this match the full name, with nothing of "To do" left
    // over.
    EXPECT_THAT(desktop_headers(m), HasSubstr("=Shopping list;"));
}

TEST_F(Rename, TheSameNameOrOneWithBlanksAroundItTouchesNothing) {
    ASSERT_TRUE(m.driver().type("  To do ").ok());
    ASSERT_TRUE(m.driver().key("enter").ok());
    EXPECT_EQ(edit(), 0);
    // This compares the header's file name as well as the title.
    EXPECT_EQ(desktop_headers(m), before);
}

TEST_F(Rename, EscapeOrAClickElsewhereClosesTheEditWithoutRenaming) {
    ASSERT_TRUE(m.driver().type("Other").ok());
    ASSERT_TRUE(m.driver().key("escape").ok());
    EXPECT_EQ(edit(), 0);
    // The edit is gone after Escape, so the title is clicked again to try the second way out.
    ASSERT_TRUE(m.driver().click_in(kDesktop, 37, 122).ok());
    ASSERT_TRUE(m.driver().type("Other").ok());
    ASSERT_TRUE(m.driver().click_in(kDesktop, 600, 400).ok());
    EXPECT_EQ(edit(), 0);
    // One comparison after both attempts covers them both.
    EXPECT_EQ(desktop_headers(m), before);
}

TEST_F(Rename, ARefusedNameKeepsTheEditOpenForCorrection) {
    // The blank replaces the title and the backspace then removes it, so Enter submits an empty
    // name.
    ASSERT_TRUE(m.driver().type(" ").ok());
    ASSERT_TRUE(m.driver().key("backspace enter").ok());
    EXPECT_THAT(m.message(), HasSubstr("Writing Information"));
    ASSERT_TRUE(m.driver().press("OK").ok());
    // Looked up after the box is dismissed: the edit has to outlast the refusal.
    EXPECT_NE(edit(), 0);
    EXPECT_EQ(desktop_headers(m), before);
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    EXPECT_TRUE(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_rename.png").ok());
}

} // namespace
} // namespace ordano::testing
