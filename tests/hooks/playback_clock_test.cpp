// When each event is due: the initial delay, the interval, and pauses that
// end on activation changes or after 5 s a unit, with their 2-second look
// ahead and the 500 ms after them.
#include <gtest/gtest.h>

#include <vector>

#include "hooks/event_buffer.h"
#include "hooks/playback_clock.h"

namespace ordano::hooks {
namespace {

const EVENTMSG kKey{WM_CHAR, 'x', 1, 0};
EVENTMSG pause_of(UINT units) { return EVENTMSG{0, 0, units, 0}; }

// One GETNEXT as the hook makes it, the active window sampled first.
DWORD ask(PlaybackClock& clock, const std::vector<EVENTMSG>& events, DWORD now, HWND active = 1,
          EVENTMSG* out = nullptr) {
    EVENTMSG record{};
    clock.sample(now, active);
    const DWORD wait = clock.next(events, now, record);
    if (out != nullptr) *out = record;
    return wait;
}
void skip(PlaybackClock& clock, const std::vector<EVENTMSG>& events, DWORD now, HWND active = 1) {
    clock.sample(now, active);
    clock.skip(events, now);
}

TEST(PlaybackClock, TheFirstEventWaitsForTheInitialDelayThenOneIntervalEach) {
    struct Case {
        DWORD interval, delay;
    };
    for (const Case c : {Case{kInterval, kDefaultInitialDelay}, Case{kSlowInterval, 3000}}) {
        SCOPED_TRACE(c.interval);
        const std::vector<EVENTMSG> events(3, kKey);
        PlaybackClock clock(c.interval, c.delay);
        EVENTMSG out{};
        EXPECT_EQ(ask(clock, events, 10'000, 1, &out), c.delay);
        EXPECT_EQ(DWORD{out.time}, 10'000 + c.delay);
        EXPECT_EQ(UINT{out.message}, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(ask(clock, events, 10'000 + c.delay - 1), 1u);
        EXPECT_EQ(ask(clock, events, 10'000 + c.delay), 0u);
        skip(clock, events, 10'000 + c.delay);
        EXPECT_EQ(ask(clock, events, 10'000 + c.delay), c.interval);
        // A late ask finds the event due at once: the schedule does not slip.
        EXPECT_EQ(ask(clock, events, 10'000 + c.delay + 5 * c.interval), 0u);
        skip(clock, events, 10'000 + c.delay + 5 * c.interval);
        skip(clock, events, 10'000 + c.delay + 5 * c.interval);
        EXPECT_TRUE(clock.finished(events));
    }
}

TEST(PlaybackClock, APauseOfThreeUnitsEndsOnTheThirdActivationChangeOrAfter15Seconds) {
    struct Case {
        const char* what;
        std::vector<HWND> actives; // sampled one per second during the pause
        DWORD ends_at;             // seconds after the pause began
    };
    const std::vector<Case> cases = {
        {"three changes", {1, 2, 3, 4}, 3},
        {"back and forth counts", {1, 2, 1, 2}, 3},
        {"a change from no active window does not count", {0, 2, 3, 4, 5}, 4},
        {"two changes are not enough", {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<EVENTMSG> events = {kKey, pause_of(3), kKey};
        PlaybackClock clock(kInterval, kDefaultInitialDelay);
        ASSERT_EQ(ask(clock, events, 0, c.actives.front()), 1000u);
        skip(clock, events, 1000, c.actives.front()); // the key played: the pause begins at 1000
        ASSERT_TRUE(clock.pausing());
        DWORD ended = 0;
        for (DWORD second = 0; second < 20 && ended == 0; ++second) {
            const HWND active = second < c.actives.size() ? c.actives[second] : c.actives.back();
            EVENTMSG out{};
            const DWORD now = 1000 + second * 1000;
            const DWORD wait = ask(clock, events, now, active, &out);
            if (clock.pausing()) {
                EXPECT_EQ(wait, kPauseLookAhead) << "2 seconds ahead while the pause runs";
                EXPECT_EQ(DWORD{out.time}, now + kPauseLookAhead);
                skip(clock, events, now, active); // refused while pausing
                EXPECT_TRUE(clock.pausing() || clock.current() == 2u);
            } else {
                ended = second;
                EXPECT_EQ(wait, kAfterPause) << "the next event is due 500 ms after the pause";
                EXPECT_EQ(UINT{out.message}, static_cast<UINT>(WM_CHAR));
            }
        }
        EXPECT_EQ(ended, c.ends_at);
    }
}

TEST(PlaybackClock, APauseAtTheStartIsLengthenedByTheInitialDelay) {
    const std::vector<EVENTMSG> events = {pause_of(1), kKey};
    PlaybackClock clock(kInterval, 2000);
    EXPECT_EQ(ask(clock, events, 0), kPauseLookAhead);
    EXPECT_TRUE(clock.pausing());
    EXPECT_EQ(ask(clock, events, 6999), kPauseLookAhead) << "5 s for the unit and 2 s of delay";
    EXPECT_EQ(ask(clock, events, 7000), kAfterPause);
    EXPECT_EQ(ask(clock, events, 7500), 0u);
}

TEST(PlaybackClock, ATrailingPauseIsWaitedOutBeforeTheEnd) {
    const std::vector<EVENTMSG> events = {kKey, pause_of(1)};
    PlaybackClock clock(kInterval, kDefaultInitialDelay);
    EXPECT_EQ(ask(clock, events, 0), 1000u);
    skip(clock, events, 1000);
    EXPECT_FALSE(clock.finished(events));
    EVENTMSG out{};
    EXPECT_EQ(ask(clock, events, 3000, 1, &out), kPauseLookAhead);
    EXPECT_EQ(UINT{out.message}, 0u) << "nothing is played while waiting";
    ask(clock, events, 4000, 2); // the program opened its window
    EXPECT_TRUE(clock.finished(events));
}

} // namespace
} // namespace ordano::hooks
