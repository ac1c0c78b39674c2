// CLOCK's drawing: an analog face with hour marks and three hands, and the
// time in digits beneath it when there is room; small (as an icon), the face
// alone. Drawn with GDI calls into any DC.
#pragma once

#include <string>

#include "winsys/win16_types.h"

namespace ordano::outside::clock {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "HH:MM:SS".
std::string format_time(const ClockTime& time);

// Paints the face into `area` (the DC's coordinates) over what is there.
void paint_clock(HDC dc, const RECT& area, const ClockTime& time);

} // namespace ordano::outside::clock
