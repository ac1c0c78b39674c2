// Two tasks asking each other by SendMessage, driven by clicks and keys in
// the asking window: ReplyMessage frees the sender before the receiver's
// procedure returns, a waiting sender answers what is sent to it, and a
// sender waits until a slow answer comes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/scenario_programs.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;

class SendBetweenTasksScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m.driver().start("PEER answer").ok());
        ASSERT_TRUE(m.driver().start("PEER ask").ok());
        asker = m.window("Asker");
        ASSERT_NE(asker, 0);
        ASSERT_NE(m.window("Answerer"), 0);
        ASSERT_NE(m.machine().windows().tree().find(asker)->task,
                  m.machine().windows().tree().find(m.window("Answerer"))->task);
        m.journal().clear();
    }
    POINT in_asker(int x, int y) {
        const POINT o = m.machine().windows().tree().client_origin(asker);
        return {static_cast<INT>(o.x + x), static_cast<INT>(o.y + y)};
    }

    ScenarioMachine m{probe_and_peer()};
    HWND asker = 0;
};

TEST_F(SendBetweenTasksScenario, ReplyMessageFreesTheAskerBeforeTheAnswerersProcedureReturns) {
    ASSERT_TRUE(m.driver().click_in("Asker", 20, 20).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: handles in=1", "Answerer: replied",
                                         // The early answer stands; the procedure's own 1 is dropped.
                                         "Asker: got 444", "Answerer: goes on"));
}

TEST_F(SendBetweenTasksScenario, AnAskerWaitingForItsAnswerAnswersWhatIsSentToItMeanwhile) {
    const POINT at = in_asker(20, 20);
    ASSERT_TRUE(m.driver().right_click(at.x, at.y).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: asks back",
                                         "Asker: answers while waiting in=1", "Answerer: heard back 7",
                                         "Asker: got 8"));
}

TEST_F(SendBetweenTasksScenario, TheAskerWaitsForASlowAnswerUntilTheClockBringsIt) {
    ASSERT_TRUE(m.driver().type("s").ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: waits for its timer"));
    ASSERT_TRUE(m.driver().advance(999).ok());
    EXPECT_EQ(m.journal().size(), 2u);
    ASSERT_TRUE(m.driver().advance(1).ok());
    EXPECT_THAT(m.journal(), ElementsAre("Asker: asks in=0", "Answerer: waits for its timer",
                                         "Answerer: answers late", "Asker: got 555"));
    // Both are free again: the next question is answered at once.
    m.journal().clear();
    ASSERT_TRUE(m.driver().click_in("Asker", 20, 20).ok());
    EXPECT_EQ(m.lines("Asker: got"), std::vector<std::string>{"Asker: got 444"});
}

} // namespace
} // namespace ordano::scenarios
