/*
 * Checks the clock in both modes, started at a given local time and moved by hand or following the
 * host, and the parsing of the text that gives the start time.
 */
#include "winsys/base/clock/machine_clock.h"

#include <gtest/gtest.h>

namespace winsys {
namespace {

TEST(MachineClock, VirtualClockMovesOnlyWhenAdvanced) {
    MachineClock clock(*parse_local_time("1994-03-01 23:59:59"));
    EXPECT_TRUE(clock.is_virtual());
    EXPECT_EQ(clock.tick_count(), 0u);
    EXPECT_EQ(format_local_time(clock.now()), "1994-03-01 23:59:59");
    // 1.5 seconds after 23:59:59 is half a second into the next day, so date, weekday and
    // milliseconds must carry over together.
    clock.advance(1500);
    EXPECT_EQ(clock.tick_count(), 1500u);
    LocalTime t = clock.now();
    EXPECT_EQ(format_local_time(t), "1994-03-02 00:00:00");
    EXPECT_EQ(t.millisecond, 500);
    EXPECT_EQ(t.weekday, 3); // a Wednesday
}

TEST(MachineClock, ParsesOnlyValidDosTimes) {
    struct Case {
        // Seconds may be left out, but trailing characters are refused, and so are years before
        // 1980.
        const char* text;
        bool valid;
    } cases[] = {{"2000-02-29 12:00:00", true}, {"1999-02-29 12:00", false},
                 {"2026-12-22 07:30", true},    {"1979-12-31 23:59:59", false},
                 {"2026-13-01 00:00", false},   {"2026-01-01 24:00", false},
                 {"yesterday", false},          {"2026-01-01 00:00:00x", false}};
    for (const Case& c : cases) EXPECT_EQ(parse_local_time(c.text).has_value(), c.valid) << c.text;
}

TEST(MachineClock, RealClockFollowsTheHost) {
    MachineClock clock;
    EXPECT_FALSE(clock.is_virtual());
    std::time_t before = std::time(nullptr);
    std::time_t seen = host_time_from_local(clock.now());
    // Two seconds leave room for the time passing between the two readings.
    EXPECT_LE(std::abs(seen - before), 2);
}

} // namespace
} // namespace winsys
