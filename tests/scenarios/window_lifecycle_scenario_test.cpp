// The messages a program's windows get when it starts with a visible
// overlapped window and a child holding the focus, while another task's
// window is active, and when a person closes it with Alt+F4.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scenarios/scenario_programs.h"
#include "winsys/user/window_constants.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

// The journal from the first line starting with `from` to the one before
// the first line after it starting with `to` (to the end when none).
std::vector<std::string> between(const Journal& journal, const std::string& from, const std::string& to) {
    auto starts = [](const std::string& prefix) {
        return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
    };
    auto first = std::find_if(journal.begin(), journal.end(), starts(from));
    auto last = first == journal.end() ? first : std::find_if(first + 1, journal.end(), starts(to));
    return {first, last};
}

class WindowLifecycleScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("PROBE").ok());
        m.journal().clear();
        ASSERT_TRUE(m.driver().start("PEER trace").ok());
        traced = m.window("Traced");
        ASSERT_NE(traced, 0);
    }

    ScenarioMachine m{probe_and_peer()};
    HWND traced = 0;
};

TEST_F(WindowLifecycleScenario, CreateWindowGivesTheCreationThenTheShowAndTheActivationFromTheOtherTask) {
    EXPECT_THAT(between(m.journal(), "Traced:", "Traced: created"),
                ElementsAre("Traced:WM_GETMINMAXINFO", "Traced:WM_NCCREATE", "Traced:WM_NCCALCSIZE",
                            "Traced:WM_CREATE", "Traced:WM_SIZE 0 292x172", "Traced:WM_MOVE",
                            // WS_VISIBLE: shown and activated within CreateWindow.
                            "Traced:WM_SHOWWINDOW 1", "Traced:WM_WINDOWPOSCHANGING", "Traced:WM_WINDOWPOSCHANGED",
                            "Traced:WM_ACTIVATEAPP 1", "Traced:WM_NCACTIVATE 1", "Traced:WM_ACTIVATE 1 Probe",
                            "Traced:WM_SETFOCUS Probe", // the focus comes from the other task's window
                            // The child: no min-max question, its parent told of it.
                            "TracedChild:WM_NCCREATE", "TracedChild:WM_NCCALCSIZE", "TracedChild:WM_CREATE",
                            "TracedChild:WM_SIZE 0 100x50", "TracedChild:WM_MOVE", "Traced:WM_PARENTNOTIFY",
                            "TracedChild:WM_SHOWWINDOW 1", "TracedChild:WM_WINDOWPOSCHANGING",
                            "TracedChild:WM_WINDOWPOSCHANGED",
                            // SetFocus(child).
                            "Traced:WM_KILLFOCUS TracedChild", "TracedChild:WM_SETFOCUS Traced"));
    EXPECT_EQ(m.machine().windows().activation().active(), traced);
}

TEST_F(WindowLifecycleScenario, AltF4HidesDeactivatesThenDestroysTheParentFirstAndTheChildFirstAtTheEnd) {
    const HWND probe = m.window("Probe");
    m.journal().clear();
    ASSERT_TRUE(m.driver().key("alt+F4").ok());
    EXPECT_THAT(between(m.journal(), "Traced:WM_SYSCOMMAND", "nothing after"),
                ElementsAre("Traced:WM_SYSCOMMAND " + std::to_string(SC_CLOSE), "Traced:WM_CLOSE",
                            // The hide is a SetWindowPos: no WM_SHOWWINDOW.
                            "Traced:WM_WINDOWPOSCHANGING", "Traced:WM_WINDOWPOSCHANGED", "Traced:WM_NCACTIVATE 0",
                            "Traced:WM_ACTIVATE 0 Probe", "Traced:WM_ACTIVATEAPP 0",
                            // The focus goes where the activation went.
                            "TracedChild:WM_KILLFOCUS Probe", "Traced:WM_DESTROY", "TracedChild:WM_DESTROY",
                            "TracedChild:WM_NCDESTROY", "Traced:WM_NCDESTROY"));
    EXPECT_FALSE(m.driver().find_window("Traced").has_value());
    EXPECT_EQ(m.machine().windows().activation().active(), probe);
    EXPECT_EQ(m.machine().scheduler().task_count(), 1u);
}

// A program's classes last while a copy of it runs: the second copy uses
// the first's, and a copy started after the last one ended registers them
// anew (it has no previous instance to share them).
TEST_F(WindowLifecycleScenario, AProgramStartedAgainAfterItsLastCopyEndedMakesItsWindowAgain) {
    ASSERT_TRUE(m.driver().start("PROBE").ok());
    ASSERT_NE(m.window("Probe"), 0);
    for (int copy = 0; copy < 2; ++copy) {
        ASSERT_TRUE(m.driver().click_in("Probe", 20, 20).ok());
        ASSERT_TRUE(m.driver().key("alt+F4").ok());
    }
    ASSERT_FALSE(m.driver().find_window("Probe").has_value()) << "both copies ended";
    ASSERT_TRUE(m.driver().start("PROBE").ok());
    EXPECT_NE(m.window("Probe"), 0);
}

} // namespace
} // namespace ordano::scenarios
