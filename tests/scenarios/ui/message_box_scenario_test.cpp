// A message box answered with each of its buttons, by the driver's `press`;
// the program writes the id MessageBox gave back.
#include <gtest/gtest.h>

#include "tests/scenarios/ui/programs/ui_programs.h"

namespace ordano::scenarios::ui {
namespace {

TEST(MessageBoxScenario, EachButtonOfEachSetGivesItsId) {
    struct Case {
        const char* set;
        const char* button;
        // The id MessageBox returns, as Windows numbers them from IDOK 1 to IDNO 7; Cancel is 2 in
        // each set that has it.
        int id;
    };
    const Case cases[] = {
        {"ok", "OK", 1},
        {"okcancel", "OK", 1},           {"okcancel", "Cancel", 2},
        {"abortretryignore", "Abort", 3}, {"abortretryignore", "Retry", 4}, {"abortretryignore", "Ignore", 5},
        {"yesnocancel", "Yes", 6},        {"yesnocancel", "No", 7},         {"yesnocancel", "Cancel", 2},
        {"yesno", "Yes", 6},              {"yesno", "No", 7},
        {"retrycancel", "Retry", 4},      {"retrycancel", "Cancel", 2},
    };
    // One machine serves all the cases, so each script ends by checking that the Boxes window is
    // gone before BOXES is started again.
    ScenarioMachine m{with_ui_programs()};
    for (const Case& c : cases) {
        m.clear_journal();
        const std::string set = c.set;
        // For {"yesno", "No", 7} this starts BOXES yesno, expects "Answer the yesno box" and
        // presses No; the journal must then hold exactly "answer yesno 7".
        auto run = m.run("start BOXES " + set + "\n" +
                         "expect-message Answer the " + set + " box\n" +
                         "press " + c.button + "\n" +
                         "expect-no-window Boxes\n");
        ASSERT_EQ(run.status, 0) << set << " " << c.button << ": " << run.output;
        EXPECT_EQ(m.journal(), Journal{"answer " + set + " " + std::to_string(c.id)}) << set << " " << c.button;
    }
}

TEST(MessageBoxScenario, TheBoxIsReadBeforeItIsAnswered) {
    ScenarioMachine m{with_ui_programs()};
    // This set has no Cancel button, so the press on the script's third line fails and the run
    // ends with status 1. The output keeps what the message command printed before that.
    auto run = m.run("start BOXES abortretryignore\n"
                     "message\n"
                     "press Cancel\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "message caption \"Boxes\" text \"Answer the abortretryignore box\" buttons \"Abort\" "
                          "\"Retry\" \"Ignore\"\n"
                          "line 3: press: no button \"Cancel\" in the message box (buttons: \"Abort\", \"Retry\", "
                          "\"Ignore\")\n");
    // BOXES writes its line only after MessageBox returns, so an empty journal shows that the
    // failed press chose no button.
    EXPECT_TRUE(m.journal().empty()) << "the box is still waiting";
}

} // namespace
} // namespace ordano::scenarios::ui
