// A menu command given three ways, as a user would: by mouse through the
// driver's `menu`, by Alt and the mnemonic letters, and by the accelerator
// the item's key hint names.
#include <gtest/gtest.h>

#include "tests/scenarios/ui/programs/ui_programs.h"

namespace ordano::scenarios::ui {
namespace {

TEST(MenuCommand, ByMouseByMnemonicAndByAccelerator) {
    struct Case {
        const char* how;
        const char* lines;
        Journal commands;
    };
    const Case cases[] = {
        {"mouse", "menu Menu App > File > Open...\n", {"command 101"}},
        {"mouse, any case", "menu menu app > FILE > new\n", {"command 100"}},
        {"mnemonic", "key alt+f\nkey o\n", {"command 101"}},
        {"mnemonic in one line", "key alt+e c\n", {"command 200"}},
        {"accelerator", "key F3\n", {"command 101"}},
        {"accelerator with control", "key ctrl+n ctrl+Insert\n", {"command 100", "command 200"}},
        // Alt alone goes to the bar; Esc leaves it without a command.
        {"escape", "key alt+f\nkey escape escape\n", {}},
    };
    ScenarioMachine m{with_ui_programs()};
    auto started = m.run("start MENUAPP\nexpect-window Menu App\n");
    ASSERT_EQ(started.status, 0) << started.output;
    for (const Case& c : cases) {
        m.clear_journal();
        auto run = m.run(c.lines);
        ASSERT_EQ(run.status, 0) << c.how << ": " << run.output;
        EXPECT_EQ(m.journal(), c.commands) << c.how;
        EXPECT_FALSE(m.machine().menus().tracking()) << c.how << ": the menu stayed open";
    }
}

TEST(MenuCommand, ExitByMnemonicEndsTheProgram) {
    ScenarioMachine m{with_ui_programs()};
    auto run = m.run("start MENUAPP\n"
                     "key alt+f x\n"
                     "expect-no-window Menu App\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(m.journal(), Journal{"command 102"});
}

TEST(MenuCommand, ANameNotOnTheMenuFailsTheScriptSayingWhatIsThere) {
    ScenarioMachine m{with_ui_programs()};
    auto run = m.run("start MENUAPP\n"
                     "menu Menu App > File > Save\n"
                     "menu Menu App > File > New\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "line 2: menu: no \"Save\" in the popup (there: \"New\", \"Open...\", \"-\", \"Exit\")\n");
    EXPECT_TRUE(m.journal().empty());
    EXPECT_FALSE(m.machine().menus().tracking());
}

} // namespace
} // namespace ordano::scenarios::ui
