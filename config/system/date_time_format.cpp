/*
 * Reads the user's date and clock settings and renders a date record with them. date_pattern
 * reduces the short-date format to letters followed by a width digit, and both date_order and
 * format_date_time rely on that compact form. Missing settings fall back to a year-first date and
 * a 24-hour clock.
 */
#include "config/system/date_time_format.h"

#include <algorithm>
#include <cstdlib>

#include "winsys/windows.h"

namespace ordano::config {

namespace {

constexpr std::size_t kMaxPattern = 11;
constexpr std::size_t kMaxRun = 4;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_date_letter(char c) { return lower(c) == 'd' || lower(c) == 'm' || lower(c) == 'y'; }

// `size` counts the terminating NUL, so a size of 4 yields at most three characters. The returned
// length leaves the NUL out, and the resize trims the buffer to it.
std::string intl_string(const char* key, const char* fallback, int size) {
    std::string value(static_cast<std::size_t>(size), '\0');
    int length = GetProfileString("intl", key, fallback, value.data(), size);
    value.resize(static_cast<std::size_t>(std::max(length, 0)));
    return value;
}

// The last `width` digits of `value`, zero-padded.
std::string digits(unsigned value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() > width) return text.substr(text.size() - width);
    return std::string(width - text.size(), '0') + text;
}

} // namespace

// A run counts its letter in either case and keeps the case of the first one: "yyyy/mm/dd" becomes
// "y4/m2/d2". Runs longer than four are stored as 4, which keeps the width a single digit.
std::string date_pattern(std::string_view short_date) {
    std::string pattern;
    for (std::size_t i = 0; i < short_date.size() && pattern.size() < kMaxPattern;) {
        char c = short_date[i];
        if (!is_date_letter(c)) {
            pattern += c;
            ++i;
            continue;
        }
        std::size_t run = 0;
        while (i < short_date.size() && lower(short_date[i]) == lower(c)) ++i, ++run;
        pattern += c;
        pattern += static_cast<char>('0' + std::min(run, kMaxRun));
    }
    // A run that starts at the eleventh character adds two, so the cut can take its width digit
    // away; format_date_time then uses width 1.
    return pattern.substr(0, kMaxPattern);
}

// The result is indexed by day, month, year, not by place in the pattern: "m2/d2/y4" gives {1, 0,
// 2}. When a part occurs twice, its first run counts.
std::array<char, 3> date_order(std::string_view pattern) {
    constexpr std::string_view kParts = "dmy";
    std::array<int, 3> position{-1, -1, -1};
    int next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::size_t part = kParts.find(lower(pattern[i]));
        if (part == std::string_view::npos) continue;
        if (position[part] < 0) position[part] = next++;
        ++i; // the width digit
    }
    // A part the pattern lacks takes the positions left over, in order.
    for (int& p : position)
        if (p < 0) p = next++;
    return {static_cast<char>(position[0]), static_cast<char>(position[1]), static_cast<char>(position[2])};
}

DateTimeFormat read_date_time_format() {
    DateTimeFormat format;
    format.pattern = date_pattern(intl_string("sShortDate", "yyyy/mm/dd", 80));
    format.clock_24_hours = GetProfileInt("intl", "iTime", 1) == 1;
    format.hour_leading_zero = GetProfileInt("intl", "iTLZero", 1) == 1;
    format.time_separator = intl_string("sTime", ":", 4);
    format.morning_suffix = intl_string("s1159", "", 4);
    format.afternoon_suffix = intl_string("s2359", "", 4);
    return format;
}

std::string format_date_time(const DateTimeFormat& format, const DateRecord& date) {
    if (date.second == -1) return {};
    std::string text;
    const std::string& pattern = format.pattern;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (!is_date_letter(c)) {
            text += c;
            continue;
        }
        std::size_t width = 1;
        if (i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9')
            width = static_cast<std::size_t>(pattern[++i] - '0');
        unsigned value = 0;
        // Months are stored from 0 and years from 1900, so month 0 shows as 1 and year 95 as 1995.
        switch (lower(c)) {
        case 'd': value = static_cast<unsigned>(std::abs(date.day)); break;
        case 'm': value = static_cast<unsigned>(std::abs(date.month + 1)); break;
        default: value = static_cast<unsigned>(std::abs(date.year + 1900)); break;
        }
        // A day or a month is never cut to one digit.
        if (lower(c) != 'y' && value >= 10) width = std::max<std::size_t>(width, 2);
        // Only the year can lose leading digits here: 1995 at width 2 gives "95", while day 15 at
        // width 1 was widened to "15" above.
        text += digits(value, width);
    }

    int hour = date.hour;
    if (!format.clock_24_hours) {
        // Hour 13 becomes 1 and noon stays 12.
        if (hour > 12) hour -= 12;
        if (hour == 0) hour = 12; // midnight is 12 on a 12-hour clock
    }
    std::string hour_text = digits(static_cast<unsigned>(std::abs(hour)), 2);
    // A space takes the place of the zero, so the hour still fills two columns.
    if (!format.hour_leading_zero && hour >= 0 && hour < 10) hour_text[0] = ' ';
    text += "  " + hour_text + format.time_separator + digits(static_cast<unsigned>(std::abs(date.minute)), 2);
    // The 24-hour clock takes the afternoon suffix at any hour. The test uses date.hour because
    // `hour` has already been folded to 12 hours.
    text += format.clock_24_hours || date.hour >= 12 ? format.afternoon_suffix : format.morning_suffix;
    return text;
}

} // namespace ordano::config
