/*
 * Draws a clock for one given time, sized from the rectangle it gets and keeping nothing between
 * calls. paint_clock first sets aside a strip for the digits if the area is tall enough, then fits
 * the dial into what is left. Marks and hands get their positions from on_circle, which counts in
 * turns from twelve o'clock. Later steps paint over earlier ones, so the order is dial, marks,
 * hands, digits.
 */
#include "outside/accessories/clock/clock_face.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "winsys/gdi/gdi_api.h"

namespace ordano::outside::clock {

namespace {

// Room the digits need under the face; below this height the face goes alone.
constexpr int kDigitsMinHeight = 80;

// Turns run clockwise from the top, and the cosine is subtracted because y grows downwards. Centre
// (100,100), radius 50 and 0.25 turns give (150,100), three o'clock.
POINT on_circle(POINT centre, double radius, double turns) {
    const double angle = turns * 2.0 * std::numbers::pi;
    return POINT{static_cast<INT>(std::lround(centre.x + radius * std::sin(angle))),
                 static_cast<INT>(std::lround(centre.y - radius * std::cos(angle)))};
}

void hand(HDC dc, POINT centre, double radius, double turns, int thickness, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, thickness, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT tip = on_circle(centre, radius, turns);
    MoveTo(dc, centre.x, centre.y);
    LineTo(dc, tip.x, tip.y);
    // The old pen goes back in first, because a pen still selected into a DC must not be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

std::string format_time(const ClockTime& time) {
    char text[16];
    // The remainders keep each field short enough for the buffer, whatever numbers come in.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour % 100, time.minute % 100, time.second % 100);
    return text;
}

void paint_clock(HDC dc, const RECT& area, const ClockTime& time) {
    const int w = area.right - area.left;
    int h = area.bottom - area.top;
    if (w <= 0 || h <= 0) return;
    const std::string digits = format_time(time);
    int digits_height = 0;
    if (h >= kDigitsMinHeight) {
        digits_height = HIWORD(GetTextExtent(dc, digits.c_str(), static_cast<int>(digits.size()))) + 4;
        // The dial is sized and centred in the height that remains, so it cannot run into the
        // digits.
        h -= digits_height;
    }
    const int side = std::min(w, h);
    // The margin is a twenty-fourth of the side, at least one pixel. A side of 32 gives 16 - 1.33
    // = 14.67, which counts as small.
    const double radius = side / 2.0 - std::max(1.0, side / 24.0);
    if (radius < 3) return;
    const POINT centre{static_cast<INT>(area.left + w / 2), static_cast<INT>(area.top + h / 2)};
    const bool small = radius < 20;

    // The dial.
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    HPEN rim = CreatePen(PS_SOLID, small ? 1 : 2, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old_brush = SelectObject(dc, face);
    HGDIOBJ old_pen = SelectObject(dc, rim);
    const int r = static_cast<int>(radius);
    // Ellipse leaves out its right and bottom edges; the extra pixel keeps the dial even about the
    // centre.
    Ellipse(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(rim);
    DeleteObject(face);

    // Hour marks: squares at the hours, dots between when there is room.
    HBRUSH mark = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    const int big = std::max(1, r / 16);
    // A small face steps by 15 and gets four marks. From radius 20 the twelve hours appear, and
    // from 40 the minute dots as well.
    for (int minute = 0; minute < 60; minute += small ? 15 : 1) {
        const bool hour = minute % 5 == 0;
        if (!hour && r < 40) continue;
        const POINT p = on_circle(centre, radius * 0.85, minute / 60.0);
        const int s = hour ? big : std::max(1, big / 2);
        RECT box{static_cast<INT>(p.x - s), static_cast<INT>(p.y - s), static_cast<INT>(p.x + s + 1),
                 static_cast<INT>(p.y + s + 1)};
        FillRect(dc, &box, mark);
    }
    DeleteObject(mark);

    // The hands, each moving on with the one that drives it.
    const double hours = (time.hour % 12 + time.minute / 60.0) / 12.0;
    const double minutes = (time.minute + time.second / 60.0) / 60.0;
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    hand(dc, centre, radius * 0.5, hours, std::max(1, r / 12), ink);
    hand(dc, centre, radius * 0.75, minutes, std::max(1, r / 18), ink);
    if (!small) hand(dc, centre, radius * 0.8, time.second / 60.0, 1, RGB(128, 0, 0));

    if (digits_height > 0) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        RECT line{area.left, static_cast<INT>(area.bottom - digits_height), area.right, area.bottom};
        DrawText(dc, digits.c_str(), static_cast<int>(digits.size()), &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

} // namespace ordano::outside::clock
