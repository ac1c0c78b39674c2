/*
 * Supplies the machine's date, time and tick count either from the host or from a virtual clock. A
 * virtual clock begins at a given local time and moves only when advance is called; its readings
 * are all derived from that start and one elapsed count, so they agree with each other. The
 * conversions between LocalTime and host seconds, and the text form, serve both kinds and follow
 * the host's time zone.
 */
#include "winsys/base/clock/machine_clock.h"

#include <chrono>
#include <cstdio>

namespace winsys {

namespace {

// The steady clock is unaffected when someone changes the host's time, so ticks never run
// backwards.
std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool valid(const LocalTime& t) {
    static constexpr int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it is used as an index into `days`.
    if (t.year < 1980 || t.year > 2107 || t.month < 1 || t.month > 12) return false;
    // The century rule matters within the accepted years: 2100 divides by 100 but not by 400, so
    // it has no 29 February.
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    int max_day = t.month == 2 && !leap ? 28 : days[t.month - 1];
    return t.day >= 1 && t.day <= max_day && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
           t.minute < 60 && t.second >= 0 && t.second < 60;
}

} // namespace

std::optional<LocalTime> parse_local_time(const std::string& text) {
    LocalTime t;
    // Catches a character after the seconds. It makes a seventh field, which fails the count test
    // below.
    char tail = 0;
    int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                             &t.hour, &t.minute, &t.second, &tail);
    // Seconds may be left out, and then count as 0.
    if (fields == 5) t.second = 0;
    if ((fields != 5 && fields != 6) || !valid(t)) return std::nullopt;
    // Normalise the weekday through the host calendar.
    return local_time_from_host(host_time_from_local(t));
}

std::string format_local_time(const LocalTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

LocalTime local_time_from_host(std::time_t seconds) {
    std::tm tm{};
    localtime_r(&seconds, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    return t;
}

std::time_t host_time_from_local(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value has mktime decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

MachineClock::MachineClock() : virtual_(false), start_host_(0), boot_steady_ms_(steady_ms()) {}

MachineClock::MachineClock(const LocalTime& start)
    : virtual_(true), start_host_(host_time_from_local(start)) {}

LocalTime MachineClock::now() const {
    if (!virtual_) {
        using namespace std::chrono;
        // Seconds and milliseconds come from this one reading; two readings could straddle a
        // second and pair the old second with new milliseconds.
        auto now = system_clock::now();
        LocalTime t = local_time_from_host(system_clock::to_time_t(now));
        t.millisecond = static_cast<int>(
            duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        return t;
    }
    // Read once for the same reason. An elapsed 61250 ms gives the start plus 61 seconds, and 250
    // as the milliseconds.
    std::uint64_t elapsed = elapsed_ms_.load();
    LocalTime t = local_time_from_host(start_host_ + static_cast<std::time_t>(elapsed / 1000));
    t.millisecond = static_cast<int>(elapsed % 1000);
    return t;
}

std::time_t MachineClock::host_now() const {
    if (!virtual_) return std::time(nullptr);
    return start_host_ + static_cast<std::time_t>(elapsed_ms_.load() / 1000);
}

// Wraps to 0 after 2^32 ms, about 49.7 days. The unsigned difference of two readings is still
// right across one wrap.
std::uint32_t MachineClock::tick_count() const {
    if (virtual_) return static_cast<std::uint32_t>(elapsed_ms_.load());
    return static_cast<std::uint32_t>(steady_ms() - boot_steady_ms_);
}

// Has no effect on a clock that follows the host.
void MachineClock::advance(std::uint32_t milliseconds) {
    if (virtual_) elapsed_ms_.fetch_add(milliseconds);
}

} // namespace winsys
