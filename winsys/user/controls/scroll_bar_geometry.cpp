/*
 * Divides a scroll bar's rectangle into arrows, track and thumb, and turns points and thumb
 * offsets back into parts and positions. It keeps no state: the caller builds a geometry from
 * range and position, then passes it to the hit test or the drag calculation, so that both agree
 * with what is drawn.
 */
#include "winsys/user/controls/scroll_bar_geometry.h"

#include "winsys/user/message_constants.h"

#include <algorithm>

namespace winsys::user::controls {

namespace {

int along(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

// `from` and `to` count from the bar's start along its length; the sides across it stay as they
// are.
RECT span(const RECT& bar, bool vertical, int from, int to) {
    RECT r = bar;
    if (vertical) {
        r.top = static_cast<INT>(bar.top + from);
        r.bottom = static_cast<INT>(bar.top + to);
    } else {
        r.left = static_cast<INT>(bar.left + from);
        r.right = static_cast<INT>(bar.left + to);
    }
    return r;
}

} // namespace

ScrollBarGeometry scroll_bar_geometry(const RECT& bar, bool vertical, int min, int max, int pos, int arrow) {
    ScrollBarGeometry g;
    g.bar = bar;
    g.vertical = vertical;
    g.min = std::min(min, max);
    g.max = std::max(min, max);
    const int length = along(bar, vertical);
    // Arrows share a bar too short for both at full size.
    const int a = std::min(arrow, length / 2);
    g.up_arrow = span(bar, vertical, 0, a);
    g.down_arrow = span(bar, vertical, length - a, length);
    g.track = span(bar, vertical, a, length - a);
    // For a bar 100 long with arrows of 16, the track is 68 and the thumb has 52 pixels to move
    // in. Position 5 of 0 to 10 gives (52 * 5 + 5) / 10 = 26, so the thumb starts at 16 + 26 = 42.
    const int track = length - 2 * a;
    const int thumb = arrow; // square, as the arrows
    if (g.max > g.min && track >= thumb) {
        const int p = std::clamp(pos, g.min, g.max);
        const long long range = g.max - g.min;
        const int at = static_cast<int>((static_cast<long long>(track - thumb) * (p - g.min) + range / 2) / range);
        g.thumb = span(bar, vertical, a + at, a + at + thumb);
    }
    return g;
}

ScrollPart hit_scroll_bar(const ScrollBarGeometry& g, POINT p) {
    auto inside = [&](const RECT& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
    if (!inside(g.bar)) return ScrollPart::none;
    if (inside(g.up_arrow)) return ScrollPart::line_up;
    if (inside(g.down_arrow)) return ScrollPart::line_down;
    // Without a thumb the track has no page parts, so only the arrows respond.
    if (g.thumb.right <= g.thumb.left || g.thumb.bottom <= g.thumb.top) return ScrollPart::none;
    if (inside(g.thumb)) return ScrollPart::thumb;
    const int c = g.vertical ? p.y : p.x;
    const int t = g.vertical ? g.thumb.top : g.thumb.left;
    return c < t ? ScrollPart::page_up : ScrollPart::page_down;
}

// The inverse of the thumb placement: in the same bar, offset 26 gives (26 * 10 + 26) / 52 = 5.
// Offsets beyond either end count as that end.
int scroll_position_at(const ScrollBarGeometry& g, int offset) {
    const int track = along(g.track, g.vertical);
    const int thumb = along(g.thumb, g.vertical);
    const int room = track - thumb;
    if (room <= 0 || g.max <= g.min) return g.min;
    offset = std::clamp(offset, 0, room);
    // Rounded to the nearest position, so dragging back lands where it began.
    const long long span_ = g.max - g.min;
    return g.min + static_cast<int>((offset * span_ + room / 2) / room);
}

WPARAM scroll_request(ScrollPart part) {
    switch (part) {
    case ScrollPart::line_up: return SB_LINEUP;
    case ScrollPart::line_down: return SB_LINEDOWN;
    case ScrollPart::page_up: return SB_PAGEUP;
    case ScrollPart::page_down: return SB_PAGEDOWN;
    case ScrollPart::thumb: return SB_THUMBTRACK;
    case ScrollPart::none: break;
    }
    return SB_ENDSCROLL;
}

} // namespace winsys::user::controls
