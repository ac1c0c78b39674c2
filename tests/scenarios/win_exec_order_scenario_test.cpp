// A program that starts another with WinExec, when the new program's window
// shows and takes the activation at once: WinExec comes back first, and the
// caller hears its window lose the activation to the new one afterwards,
// when it next waits for a message (docs/modules.md).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scenarios/scenario_programs.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

TEST(WinExecOrderScenario, WinExecReturnsBeforeTheCallerHearsTheNewWindowTakeTheActivation) {
    ScenarioMachine m{probe_and_peer()};
    ASSERT_TRUE(m.driver().start("PEER launch").ok());
    const HWND launcher = m.window("Launcher");
    ASSERT_NE(launcher, 0);
    ASSERT_EQ(m.machine().windows().activation().active(), launcher);
    m.journal().clear();

    // The start comes back, the machine goes idle: no hang on either side.
    ASSERT_TRUE(m.driver().click_in("Launcher", 20, 20).ok());
    EXPECT_THAT(m.lines("Launcher:"), ElementsAre("Launcher: calls WinExec", // The machine's active window is the new one already.
                                                  "Launcher: WinExec returns the instance, active: Probe",
                                                  "Launcher: hears WM_ACTIVATE WA_INACTIVE naming Probe"));
    EXPECT_EQ(m.machine().windows().activation().active(), m.window("Probe"));
    // The new program ran up to its first wait inside WinExec: its window exists before WinExec returns.
    const auto& j = m.journal();
    const auto created = std::find(j.begin(), j.end(), "WM_CREATE");
    const auto returned = std::find(j.begin(), j.end(), "Launcher: WinExec returns the instance, active: Probe");
    ASSERT_NE(created, j.end());
    EXPECT_LT(created, returned);
}

} // namespace
} // namespace ordano::scenarios
