// Input given to a task that waits for another task's answer: it is kept
// until the answer comes, and the machine counts as idle meanwhile, since no
// task can run before the clock moves.
// Not built yet: the window system holds itself busy while that input waits
// (WindowSystem::idle), so wait_idle spends its whole cap and fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_programs.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

TEST(SendWhileInputWaitsScenario, AClickOnAWaitingAskerIsTakenAfterItsAnswer) {
    ScenarioMachine m{probe_and_peer()};
    ASSERT_TRUE(m.driver().start("PEER answer").ok());
    ASSERT_TRUE(m.driver().start("PEER ask").ok());
    m.journal().clear();
    ASSERT_TRUE(m.driver().type("s").ok());
    ASSERT_TRUE(m.driver().click_in("Asker", 20, 20).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: waits for its timer"));
    ASSERT_TRUE(m.driver().advance(1000).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: waits for its timer",
                                         "Answerer: answers late", "Asker: got 555",
                                         // The click it was given while it waited.
                                         "Asker: asks in=0", "Answerer: handles in=1", "Answerer: replied",
                                         "Asker: got 444", "Answerer: goes on"));
}

} // namespace
} // namespace ordano::scenarios
