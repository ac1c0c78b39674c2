#include "filing/removal/wastebasket_cleanup.h"

#include <array>

namespace ordano::filing {

namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMarch = 2;

bool leap(int year_since_1900) { return year_since_1900 % 4 == 0; }

} // namespace

int day_number(const DateRecord& date) {
    int days = date.day;
    for (int month = 0; month < date.month && month < 12; ++month) days += kMonthDays[static_cast<std::size_t>(month)];
    if (date.month >= kMarch && leap(date.year)) ++days;
    return days;
}

bool is_due(const DateRecord& wasted, const DateRecord& today, int saving_days) {
    if (wasted.year == today.year) return day_number(today) - day_number(wasted) >= saving_days;
    if (today.year == wasted.year + 1) {
        const int year_length = leap(wasted.year) ? 365 : 364;
        return day_number(today) + year_length - day_number(wasted) >= saving_days;
    }
    return today.year > wasted.year;
}

} // namespace ordano::filing
