// Screenshots for review by eye (build/artifacts/ui/): the sample dialog
// part filled in, a window with its File menu dropped down, a message box.
// Each is checked to show the state it was taken for.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenarios/ui/programs/ui_programs.h"
#include "tests/support/scratch_dir.h"

namespace ordano::scenarios::ui {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(ORDANO_ARTIFACTS) / "ui";

void expect_png(const std::filesystem::path& file) {
    const std::string bytes = ordano::testing::read_host_file(file);
    ASSERT_GT(bytes.size(), 8u) << file;
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << file;
}

TEST(UiScreenshots, TheSampleDialog) {
    std::filesystem::create_directories(kFolder);
    ScenarioMachine m{with_ui_programs()};
    const auto file = kFolder / "sample_dialog.png";
    auto run = m.run("start SAMPLE\n"
                     "type Ada\n"
                     "key tab space tab down tab down tab\n" // checked, Y, Apple, the combo focused
                     "screenshot " + file.string() + " Sample\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expect_png(file);
    EXPECT_TRUE(m.journal().empty()) << "the dialog is still open";
}

TEST(UiScreenshots, AWindowWithItsMenuDroppedDown) {
    std::filesystem::create_directories(kFolder);
    ScenarioMachine m{with_ui_programs()};
    const auto file = kFolder / "menu_dropped.png";
    auto run = m.run("start MENUAPP\n"
                     "key alt+f down\n"
                     "screenshot " + file.string() + " Menu App\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expect_png(file);
    EXPECT_TRUE(m.machine().menus().tracking()) << "the menu was open";
}

TEST(UiScreenshots, AMessageBox) {
    std::filesystem::create_directories(kFolder);
    ScenarioMachine m{with_ui_programs()};
    const auto file = kFolder / "message_box.png";
    auto run = m.run("start BOXES yesnocancel\n"
                     "screenshot " + file.string() + " Boxes\n");
    ASSERT_EQ(run.status, 0) << run.output;
    expect_png(file);
    EXPECT_TRUE(m.driver().message().has_value());
}

} // namespace
} // namespace ordano::scenarios::ui
