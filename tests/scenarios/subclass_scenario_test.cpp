// A program subclasses the window of another task by a click in its own
// window and puts the procedure back by the next: meanwhile the subclass
// runs first, in the window's task, and can keep a message from the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_programs.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

class SubclassScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("PROBE").ok());
        ASSERT_TRUE(m.driver().start("PEER subclass").ok());
        probe = m.window("Probe");
        ASSERT_NE(probe, 0);
        original = procedure();
        m.journal().clear();
    }
    WNDPROC procedure() { return m.machine().windows().tree().find(probe)->procedure; }
    // A person's click, key and right click in the Probe window.
    void use_the_probe() {
        ASSERT_TRUE(m.driver().click_in("Probe", 30, 40).ok());
        ASSERT_TRUE(m.driver().type("q").ok());
        const POINT o = m.machine().windows().tree().client_origin(probe);
        ASSERT_TRUE(m.driver().right_click(o.x + 5, o.y + 6).ok());
    }

    ScenarioMachine m{probe_and_peer()};
    HWND probe = 0;
    WNDPROC original = nullptr;
};

TEST_F(SubclassScenario, TheSubclassRunsFirstInTheWindowsTaskAndKeepsTheRightPress) {
    ASSERT_TRUE(m.driver().click_in("Subclasser", 20, 20).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Subclasser: subclasses Probe"));
    EXPECT_NE(procedure(), original);
    m.journal().clear();
    use_the_probe();
    EXPECT_THAT(m.journal(),
                ElementsAre("Subclasser: sees WM_LBUTTONDOWN in the window's task", "WM_LBUTTONDOWN 30,40",
                            "WM_LBUTTONUP 30,40", "WM_KEYDOWN 81", "Subclasser: sees WM_CHAR in the window's task",
                            "WM_CHAR q", "Subclasser: sees WM_RBUTTONDOWN in the window's task"));
}

TEST_F(SubclassScenario, RestoringPutsTheWindowsOwnProcedureBack) {
    ASSERT_TRUE(m.driver().click_in("Subclasser", 20, 20).ok());
    ASSERT_TRUE(m.driver().click_in("Subclasser", 20, 20).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Subclasser: subclasses Probe", "Subclasser: restores Probe"));
    EXPECT_EQ(procedure(), original);
    m.journal().clear();
    use_the_probe();
    EXPECT_THAT(m.journal(), ElementsAre("WM_LBUTTONDOWN 30,40", "WM_LBUTTONUP 30,40", "WM_KEYDOWN 81", "WM_CHAR q",
                                         "WM_RBUTTONDOWN 5,6"));
}

} // namespace
} // namespace ordano::scenarios
