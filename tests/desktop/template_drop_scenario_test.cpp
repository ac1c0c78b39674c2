// Templates dragged from the templates window into a compartment window: a
// small create dialog for each, the name asked again when it is in use, the
// new objects made by the filing library beside the others.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/desktop/desktop_machine.h"
#include "winsys/windows.h"

namespace ordano::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kTemplates[] = "Templates";
constexpr char kLetters[] = "Letters [Section]";

class TemplateDropScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ok(m.driver().start("C:\\ORDANO\\ORDANO.EXE"));
        ok(m.open_at(kDesktop, 0, 0));
        ok(m.open_at("Office archive", 0, 0));
        ASSERT_NE(m.driver().find_window(kLetters), std::nullopt);
        ok(m.open_at(kDesktop, 2, 0));
        ASSERT_NE(m.driver().find_window(kTemplates), std::nullopt);
    }
    void ok(const winsys::driver::Outcome& outcome) { ASSERT_TRUE(outcome.ok()) << outcome.error(); }
    // A screen point in the Letters window's client area that the templates window leaves free.
    POINT free_point_in_letters() {
        RECT client;
        const HWND letters = *m.driver().find_window(kLetters);
        GetClientRect(letters, &client);
        RECT templates;
        GetWindowRect(*m.driver().find_window(kTemplates), &templates);
        for (int y = client.bottom - 20; y > 20; y -= 10) {
            for (int x = 20; x < client.right - 20; x += 10) {
                POINT p{static_cast<INT>(x), static_cast<INT>(y)};
                ClientToScreen(letters, &p);
                if (!PtInRect(&templates, p) && WindowFromPoint(p) == letters) return p;
            }
        }
        ADD_FAILURE() << "the Letters window is covered";
        return POINT{};
    }
    void drag_both_templates() {
        ok(m.driver().key_down("ctrl"));
        ok(m.click_at(kTemplates, 0, 0));
        ok(m.click_at(kTemplates, 1, 0));
        ok(m.driver().key_up("ctrl"));
        EXPECT_THAT(m.selected(kTemplates), ElementsAre("Letter", "Memo"));
        const POINT drop = free_point_in_letters();
        const POINT from = DesktopMachine::grid_point(0, 0);
        ok(m.driver().mouse_down_in(kTemplates, from.x, from.y));
        for (int n = 1; n <= 6; ++n) ok(m.driver().mouse_move_in(kTemplates, from.x + n, from.y));
        ok(m.driver().mouse_move(drop.x, drop.y));
        ok(m.driver().mouse_up(drop.x, drop.y));
    }
    // The name in the open "Create" dialog replaced by `name`, then Create.
    void create_as(const std::string& name) {
        ASSERT_NE(m.driver().find_window("Create"), std::nullopt) << m.driver().describe_windows();
        ok(m.driver().key("End"));
        ok(m.driver().key("shift+Home"));
        ok(m.driver().type(name));
        ok(m.driver().press("Create"));
    }
    std::vector<std::string> titles(std::string_view window) {
        std::vector<std::string> t;
        for (const ItemView& v : m.items(window)) t.push_back(v.title);
        return t;
    }
    DesktopMachine m;
};

TEST_F(TemplateDropScenario, EachTemplateAsksForANameAndBecomesANewDocument) {
    drag_both_templates();
    // The first template's copy waits in the window, selected and busy, under its dialog.
    EXPECT_THAT(m.busy(kLetters), ElementsAre(""));
    std::filesystem::create_directories(ORDANO_ARTIFACTS);
    ok(m.driver().screenshot(std::filesystem::path(ORDANO_ARTIFACTS) / "desktop_template_drop_dialog.png"));
    create_as("Letter to Mr Brown");
    create_as("Memo of June");
    EXPECT_EQ(m.driver().find_window("Create"), std::nullopt);
    EXPECT_THAT(titles(kLetters),
                ElementsAre("Letter to the bank", "Reply to Mrs Hale", "Letter to Mr Brown", "Memo of June"));
    // The templates stay where they were, unmarked.
    EXPECT_THAT(titles(kTemplates), ElementsAre("Letter", "Memo"));
    EXPECT_THAT(m.busy(kTemplates), IsEmpty());
    EXPECT_THAT(m.selected(kTemplates), IsEmpty());
    // Made in the store: once their editors have gone, the compartment's listing after a refresh holds them.
    ok(m.driver().menu("Notepad - MEMO_OF_.TXT", {"File", "Exit"}));
    ok(m.driver().menu("Notepad - LETTER_0.TXT", {"File", "Exit"}));
    ok(m.driver().advance(100));
    EXPECT_THAT(m.busy(kLetters), IsEmpty());
    ok(m.driver().menu(kLetters, {"View", "Refresh"}));
    EXPECT_EQ(m.message(), "");
    EXPECT_THAT(titles(kLetters),
                ElementsAre("Letter to Mr Brown", "Letter to the bank", "Memo of June", "Reply to Mrs Hale"));
    EXPECT_EQ(m.driver().cursor(), "IDC_ARROW");
}

TEST_F(TemplateDropScenario, TheSecondNameIsAskedWhenTheFirstEditorHasTakenTheActivation) {
    drag_both_templates();
    create_as("Letter to Mr Brown");
    // The first document's editor was started; the run went on when it took the
    // activation: the second dialog is up over the desktop, above the editor.
    EXPECT_THAT(m.titles_of_class("Notepad"), ElementsAre(::testing::HasSubstr("Notepad - ")))
        << m.driver().describe_windows();
    const auto dialog = m.driver().find_window("Create");
    ASSERT_NE(dialog, std::nullopt);
    EXPECT_EQ(GetActiveWindow(), *dialog);
    EXPECT_EQ(m.item(kLetters, "Letter to Mr Brown").busy, true);
    create_as("Memo of June");
    EXPECT_EQ(m.titles_of_class("Notepad").size(), 2u);
    EXPECT_EQ(m.driver().find_window("Create"), std::nullopt);
}

TEST_F(TemplateDropScenario, ANameInUseIsAskedAgainCancelSkipsTheTemplate) {
    drag_both_templates();
    create_as("Letter to the bank");
    EXPECT_EQ(m.message(), "Creating Letter to the bank|Name already exists.\rUse a different name.");
    ok(m.driver().press("OK"));
    create_as("Letter to Mr Brown");
    // The second template: cancelled, its placed copy goes again.
    ASSERT_NE(m.driver().find_window("Create"), std::nullopt);
    ok(m.driver().press("Cancel"));
    EXPECT_EQ(m.driver().find_window("Create"), std::nullopt);
    EXPECT_THAT(titles(kLetters), ElementsAre("Letter to the bank", "Reply to Mrs Hale", "Letter to Mr Brown"));
}

} // namespace
} // namespace ordano::testing
