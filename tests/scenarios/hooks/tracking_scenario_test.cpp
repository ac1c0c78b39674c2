// The hook library following real programs' windows for a stand-in of the
// desktop (TRACKER), driven as a person would: closing, minimizing, a
// start-up window replaced by the main window, and F1 and F6 from NOTEPAD.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/scenarios/hooks/hook_programs.h"
#include "winsys/user/user_api.h"
#include "winsys/user/window_system.h"

namespace ordano::scenarios {
namespace {

using ::testing::ElementsAre;
using ordano::testing::ScenarioMachine;

class TrackingScenario : public ::testing::Test {
  protected:
    TrackingScenario() { place_hook_library(m); }
    // TRACKER started with `items`, tracking `program`'s window once typed "t".
    void track(const std::string& program, const std::string& items, const std::string& window_class) {
        ASSERT_TRUE(m.driver().start(program).ok());
        ASSERT_TRUE(m.driver().start("TRACKER " + window_class + " " + items).ok());
        ASSERT_TRUE(m.driver().type("t").ok());
        ASSERT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: tracks " + window_class));
        m.clear_journal();
    }
    std::string active_window() const {
        for (const auto& w : m.driver().windows())
            if (w.active) return w.class_name;
        return "";
    }
    ScenarioMachine m{hook_programs()};
};

TEST_F(TrackingScenario, TwoItemsOfOneWindowAreReportedOnceAndBothCollected) {
    track("NOTEPAD", "7 8", "Notepad");
    ASSERT_TRUE(m.driver().menu("Notepad", {"File", "Exit"}).ok());
    EXPECT_EQ(m.window("Notepad"), 0);
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: ended Notepad item 7", "Tracker: collected 7 8"));
}

TEST_F(TrackingScenario, MinimizingIsReportedOnlyForEntriesWithFlagOne) {
    struct Case {
        const char* items;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"7:1", {"Tracker: minimized Notepad item 7", "Tracker: released 7"}},
        {"7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        ScenarioMachine fresh{hook_programs()};
        place_hook_library(fresh);
        ASSERT_TRUE(fresh.driver().start("NOTEPAD").ok());
        ASSERT_TRUE(fresh.driver().start(std::string("TRACKER Notepad ") + c.items).ok());
        ASSERT_TRUE(fresh.driver().type("t").ok());
        fresh.clear_journal();
        ASSERT_TRUE(fresh.driver().menu("Notepad", {"System", "Minimize"}).ok());
        EXPECT_EQ(fresh.lines("Tracker:"), c.lines);
        EXPECT_TRUE((fresh.machine().windows().tree().find(fresh.window("Notepad"))->style & WS_MINIMIZE) != 0)
            << "the program still minimizes";
    }
}

TEST_F(TrackingScenario, AStartUpWindowWithoutMenuIsFollowedToTheMainWindow) {
    track("SPLASH", "5", "Splash");
    ASSERT_TRUE(m.driver().click_in("Splash", 10, 10).ok());
    m.clear_journal();
    ASSERT_TRUE(m.driver().type("m").ok()); // the main window replaces the splash
    EXPECT_EQ(m.window("Splash"), 0);
    ASSERT_NE(m.window("Splash Main"), 0);
    // 1046 is posted before 1036 is sent, so it is taken after.
    EXPECT_THAT(m.lines("Tracker:"),
                ElementsAre("Tracker: follows SplashMain item 5", "Tracker: replaced by SplashMain item 0"));
    m.clear_journal();
    ASSERT_TRUE(m.driver().menu("Splash Main", {"System", "Close"}).ok());
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: ended SplashMain item 5", "Tracker: collected 5"));
}

TEST_F(TrackingScenario, TheProgramsWindowIsFoundByNameWithoutRegardToCase) {
    track("NOTEPAD", "7", "NOTEPAD");
    ASSERT_TRUE(m.driver().click_in("Tracker", 20, 20).ok());
    ASSERT_TRUE(m.driver().type("w").ok());
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: window of notepad.exe: Notepad"));
}

TEST_F(TrackingScenario, F1AndF6ReachTheNotificationWindowFromAnotherProgram) {
    track("NOTEPAD", "7", "Notepad");
    ASSERT_TRUE(m.driver().click_in("Notepad", 40, 40).ok());
    ASSERT_TRUE(m.driver().key("F1 F6").ok());
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: command 2004", "Tracker: command 1127"));
    EXPECT_EQ(active_window(), "Notepad") << "the keys still reach the program";
}

// The playback activates its target, plays after the initial second, waits
// out a pause the activation does not end (5 s), and removes itself.
TEST_F(TrackingScenario, KeysArePlayedWithTheirPauseAndThePlaybackEnds) {
    track("NOTEPAD", "7", "Notepad");
    ASSERT_TRUE(m.driver().type("k").ok());
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: plays keys: 0"));
    m.clear_journal();
    const HTASK notepad = m.machine().windows().tree().find(m.window("Notepad"))->task;
    const auto notepad_text = [&] {
        for (const auto& w : m.driver().windows())
            if (w.class_name == "edit" && w.task == notepad) return w.title;
        return std::string("(none)");
    };
    ASSERT_TRUE(m.driver().advance(1500).ok());
    EXPECT_EQ(active_window(), "Notepad") << "the target was activated";
    EXPECT_EQ(notepad_text(), "ab");
    ASSERT_TRUE(m.driver().advance(4000).ok());
    EXPECT_EQ(notepad_text(), "ab") << "the pause runs 5 s from its start";
    EXPECT_TRUE(m.machine().windows().hooks().playback) << "still playing";
    // The pause's end is seen at the next look, 2 s ahead; "c" comes 500 ms later.
    ASSERT_TRUE(m.driver().advance(3000).ok());
    EXPECT_EQ(notepad_text(), "abc");
    EXPECT_THAT(m.lines("Tracker:"), ElementsAre("Tracker: playback ended"));
    EXPECT_FALSE(m.machine().windows().hooks().playback) << "the hook removed itself";
}

} // namespace
} // namespace ordano::scenarios
