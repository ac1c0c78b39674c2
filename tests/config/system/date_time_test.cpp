// Dates and times shown the way WIN.INI [intl] asks.
#include <gtest/gtest.h>

#include "tests/config/system/system_fixture.h"

namespace ordano::testing {
namespace {

// Sets [intl] entries, has the DLL read them and compares the text it makes from a date. The
// format read stays in the DLL until the next read_format, so a changed setting shows only after
// that call. Records count months from 0 and years from 1900, so this helper turns 5 March 1993,
// 9:07 into month 2 and year 93. The tests go from the defaults through date patterns and both
// clocks to missing and absurd dates.
DateRecord date(int year, int month, int day, int hour, int minute) {
    return DateRecord{0, static_cast<INT>(minute), static_cast<INT>(hour), static_cast<INT>(day),
                      static_cast<INT>(month - 1), static_cast<INT>(year - 1900)};
}

class DateTime : public KestconfTest {
  protected:
    // A 24-hour clock with leading zeros and no suffixes.
    void SetUp() override {
        set_intl("iTime", "1");
        set_intl("iTLZero", "1");
        set_intl("s1159", "");
        set_intl("s2359", "");
    }
    // ASSERT ends only this helper; a failed write is recorded, but the test goes on.
    void set_intl(const char* key, const char* value) { ASSERT_TRUE(WriteProfileString("intl", key, value)); }
    // order receives three position bytes for day, month and year, with no terminator; null skips
    // them.
    std::string read_format(char* order = nullptr) {
        EXPECT_TRUE(lib_.fn<&config::SFGETDATETIMEFORMAT>(16)(order));
        return {};
    }
    std::string show(const DateRecord& when) {
        char text[config::kDateTimeTextSize];
        // The filler makes a missing terminator or an untouched buffer visible, above all where
        // the expected text is empty.
        std::memset(text, 'x', sizeof text);
        EXPECT_TRUE(lib_.fn<&config::SFMAKEDATETIME>(17)(text, &when));
        return text;
    }
};

TEST_F(DateTime, BeforeTheFormatIsReadDatesShowYearMonthDay) {
    set_intl("sShortDate", "dd.MM.yy");
    EXPECT_EQ(show(date(1993, 3, 5, 9, 7)), "1993/03/05  09:07");
}

TEST_F(DateTime, TheMachinesOwnSettingsAndTheDefaultsWithoutThem) {
    ASSERT_TRUE(WriteProfileString("intl", "s1159", "AM"));
    ASSERT_TRUE(WriteProfileString("intl", "s2359", "PM"));
    ASSERT_TRUE(WriteProfileString("intl", "iTime", "0"));
    ASSERT_TRUE(WriteProfileString("intl", "iTLZero", "0"));
    read_format();
    EXPECT_EQ(show(date(1993, 3, 5, 9, 7)), "3/5/93   9:07AM");
    // A null key removes the whole [intl] section, which leaves the DLL with its defaults.
    ASSERT_TRUE(WriteProfileString("intl", nullptr, nullptr));
    read_format();
    EXPECT_EQ(show(date(1993, 3, 5, 21, 7)), "1993/03/05  21:07");
}

TEST_F(DateTime, ShortDateFormatsGiveTheirPatterns) {
    struct Case {
        const char* short_date;
        const char* shown;   // 5 March 1993 at 9:07
        char order[3];       // day, month, year positions
    } cases[] = {
        {"dd.MM.yy", "05.03.93  09:07", {0, 1, 2}},
        {"M/d/yy", "3/5/93  09:07", {1, 0, 2}},
        {"yyyy-MM-dd", "1993-03-05  09:07", {2, 1, 0}},
        {"yyyyyy/m/d", "1993/3/5  09:07", {2, 1, 0}},  // a run counts at most 4
        {"d/M/y", "5/3/3  09:07", {0, 1, 2}},          // one letter of year: its last digit
        {"dd MMM", "05 003  09:07", {0, 1, 2}},        // no year: it takes the last position
        {"Day d", "5a3 5  09:07", {0, 2, 1}},          // every run of the letters counts
    };
    for (const Case& c : cases) {
        set_intl("sShortDate", c.short_date);
        // 9 is no valid position, so an element left unwritten fails the comparison.
        char order[3] = {9, 9, 9};
        read_format(order);
        EXPECT_EQ(show(date(1993, 3, 5, 9, 7)), c.shown) << c.short_date;
        // The length is given because position 0 is a zero byte and would end an ordinary C
        // string.
        EXPECT_EQ(std::string(order, 3), std::string(c.order, 3)) << c.short_date;
    }
}

TEST_F(DateTime, DaysAndMonthsAreNeverCut) {
    set_intl("sShortDate", "d/M/yy");
    read_format();
    // One d still shows both digits of 23; only the year is shortened to the length of its run.
    EXPECT_EQ(show(date(2004, 11, 23, 0, 0)), "23/11/04  00:00");
    EXPECT_EQ(show(date(1999, 1, 2, 23, 59)), "2/1/99  23:59");
}

TEST_F(DateTime, TwelveHourClocksWithSuffixes) {
    set_intl("sShortDate", "M/d/yy");
    set_intl("iTime", "0");
    set_intl("iTLZero", "0");
    set_intl("s1159", "AM");
    set_intl("s2359", "PM");
    read_format();
    // Without a leading zero the hour is padded with a blank, so two spaces of separation become
    // three before 2:05 but stay two before 12:00.
    EXPECT_EQ(show(date(1993, 7, 3, 14, 5)), "7/3/93   2:05PM");
    EXPECT_EQ(show(date(1993, 7, 3, 9, 30)), "7/3/93   9:30AM");
    EXPECT_EQ(show(date(1993, 7, 3, 12, 0)), "7/3/93  12:00PM");
    EXPECT_EQ(show(date(1993, 7, 3, 0, 15)), "7/3/93  12:15AM"); // midnight is 12 AM

    // The suffix follows the time even on a 24-hour clock, if one is set.
    set_intl("iTime", "1");
    set_intl("iTLZero", "1");
    set_intl("sTime", ".");
    read_format();
    EXPECT_EQ(show(date(1993, 7, 3, 14, 5)), "7/3/93  14.05PM");
}

TEST_F(DateTime, NoDateShowsNothing) {
    DateRecord none = date(1993, 1, 1, 0, 0);
    // A negative second marks the record as holding no date, although its other fields are valid.
    none.second = -1;
    EXPECT_EQ(show(none), "");
}

TEST_F(DateTime, NonsenseDatesStayInsideTheText) {
    set_intl("sShortDate", "dddd/MMMM/yyyyyyyyyyyyyyyy");
    set_intl("sTime", "::::::");
    set_intl("s2359", "LONGSUFFIX");
    read_format();
    DateRecord wild{0, -32768, 32767, 32767, -32768, 32767};
    std::string shown = show(wild);
    EXPECT_LT(shown.size(), static_cast<std::size_t>(config::kDateTimeTextSize));
    // Each number keeps its last digits: day 32767 gives 2767, month -32768 + 1 gives 2767 without
    // its sign, and year 32767 + 1900 = 34667 gives 4667. Hour and minute keep two digits, the
    // time separator and the suffix three characters.
    EXPECT_EQ(shown, "2767/2767/4667  67:::68LON");
}

} // namespace
} // namespace ordano::testing
