// The user's date and time format from WIN.INI [intl]: a date pattern in which
// every run of d, m or y is the letter and its width ("dd.MM.yy" gives
// "d2.M2.y2"), and the clock settings.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/object_reference.h"

namespace ordano::config {

struct DateTimeFormat {
    std::string pattern = "y4/m2/d2";
    bool clock_24_hours = true;       // iTime 1
    bool hour_leading_zero = true;    // iTLZero 1
    std::string time_separator = ":"; // sTime
    std::string morning_suffix;       // s1159
    std::string afternoon_suffix;     // s2359
};

// The pattern of a short-date format, at most 11 characters.
std::string date_pattern(std::string_view short_date);
// For day, month and year: the position (0, 1, 2) of its run among the
// pattern's date parts.
std::array<char, 3> date_order(std::string_view pattern);

// Reads [intl] sShortDate, iTime, iTLZero, sTime, s1159 and s2359.
DateTimeFormat read_date_time_format();

// The date and time as the format shows them; empty for a record without a
// date (second -1).
std::string format_date_time(const DateTimeFormat& format, const DateRecord& date);

} // namespace ordano::config
