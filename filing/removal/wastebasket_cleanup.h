// When an object in the wastebasket is due for removal: its wasted date
// lies at least the backup saving period in the past (by the day numbers
// of the two dates, across at most one new year).
#pragma once

#include "shared/object_reference.h"

namespace ordano::filing {

// Days of the months before the date's month, plus its day, plus one from
// March on in a year divisible by 4.
int day_number(const DateRecord& date);

bool is_due(const DateRecord& wasted, const DateRecord& today, int saving_days);

} // namespace ordano::filing
