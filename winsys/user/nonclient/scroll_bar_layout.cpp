/*
 * Divides a scroll bar into arrows, track and thumb, and converts between scroll positions and
 * pixels. All the arithmetic is written for a vertical bar; a horizontal one is swapped on the way
 * in and its results swapped back. part_at names the part under a point, while along, thumb_start
 * and position_for_thumb_start work in one coordinate along the bar, which is what dragging a
 * thumb needs.
 */
#include "winsys/user/nonclient/scroll_bar_layout.h"

#include "winsys/user/rect_math.h"

#include <algorithm>

namespace winsys::user::nonclient {

namespace {

// The range may be given in reverse, so the ends are sorted before use.
int low(const ScrollState& s) { return std::min<int>(s.min, s.max); }
int high(const ScrollState& s) { return std::max<int>(s.min, s.max); }

// A horizontal bar is laid out as a vertical one with x and y swapped.
RECT swapped(const RECT& r) { return RECT{r.top, r.left, r.bottom, r.right}; }
POINT swapped(POINT p) { return POINT{p.y, p.x}; }

// Every rectangle with x and y swapped; the axis is left to the caller.
ScrollBarLayout turned(const ScrollBarLayout& l) {
    ScrollBarLayout out;
    out.bar = swapped(l.bar);
    out.up_arrow = swapped(l.up_arrow);
    out.down_arrow = swapped(l.down_arrow);
    out.track = swapped(l.track);
    out.thumb = swapped(l.thumb);
    return out;
}

// The layout as a vertical bar sees it.
ScrollBarLayout upright(const ScrollBarLayout& l) { return l.axis == BarAxis::vertical ? l : turned(l); }

ScrollBarLayout lay_out_upright(const RECT& bar, const ScrollState& state, int pos) {
    ScrollBarLayout out;
    out.bar = bar;
    const int w = width(bar);
    const int h = height(bar);
    // Square arrows, shrunk to half the bar each when it is shorter than two.
    const int arrow = std::min(w, h / 2);
    out.up_arrow = RECT{bar.left, bar.top, bar.right, static_cast<INT>(bar.top + arrow)};
    out.down_arrow = RECT{bar.left, static_cast<INT>(bar.bottom - arrow), bar.right, bar.bottom};
    out.track = RECT{bar.left, out.up_arrow.bottom, bar.right, out.down_arrow.top};
    const int span = high(state) - low(state);
    // The thumb is as long as the bar is wide, and room is the distance it can travel. At zero it
    // still fits but cannot move; below zero it is left out.
    const int room = height(out.track) - w;
    if (span <= 0 || room < 0) return out;
    const int at = std::clamp(pos, low(state), high(state)) - low(state);
    // For a bar 17 wide and 200 high from 0, the track is 17 to 183 and room is 149. Position 50
    // in 0 to 100 gives 17 + 50 * 149 / 100 = 91. Multiplying first, in long long, keeps the
    // precision without overflow.
    const int top = out.track.top + static_cast<int>(static_cast<long long>(at) * room / span);
    out.thumb = RECT{bar.left, static_cast<INT>(top), bar.right, static_cast<INT>(top + w)};
    return out;
}

} // namespace

ScrollBarLayout layout_bar(const RECT& bar, const ScrollState& state, int pos, BarAxis axis) {
    if (axis == BarAxis::vertical) return lay_out_upright(bar, state, pos);
    ScrollBarLayout out = turned(lay_out_upright(swapped(bar), state, pos));
    out.axis = BarAxis::horizontal;
    return out;
}

ScrollBarLayout layout_vertical_bar(const RECT& bar, const ScrollState& state, int pos) {
    return layout_bar(bar, state, pos, BarAxis::vertical);
}

ScrollBarLayout layout_horizontal_bar(const RECT& bar, const ScrollState& state, int pos) {
    return layout_bar(bar, state, pos, BarAxis::horizontal);
}

ScrollPart part_at(const ScrollBarLayout& layout, POINT point) {
    const ScrollBarLayout l = upright(layout);
    // The original layout's axis decides, because turned does not carry the axis over into l.
    const POINT p = layout.axis == BarAxis::vertical ? point : swapped(point);
    if (!contains(l.bar, p)) return ScrollPart::none;
    if (contains(l.up_arrow, p)) return ScrollPart::up_arrow;
    if (contains(l.down_arrow, p)) return ScrollPart::down_arrow;
    // Without a thumb there is nothing to page towards, so the track answers none while the arrows
    // still respond.
    if (is_empty(l.thumb)) return ScrollPart::none;
    if (contains(l.thumb, p)) return ScrollPart::thumb;
    return p.y < l.thumb.top ? ScrollPart::page_up : ScrollPart::page_down;
}

int along(const ScrollBarLayout& layout, POINT p) { return layout.axis == BarAxis::vertical ? p.y : p.x; }

int thumb_start(const ScrollBarLayout& layout) { return upright(layout).thumb.top; }

int position_for_thumb_start(const ScrollBarLayout& layout, const ScrollState& state, int start) {
    const ScrollBarLayout l = upright(layout);
    const int span = high(state) - low(state);
    const int room = height(l.track) - width(l.bar);
    // Here a room of zero must be refused too, since it is the divisor below.
    if (span <= 0 || room <= 0) return low(state);
    // A thumb dragged past either end of the track counts as being at that end.
    const int offset = std::clamp(start - l.track.top, 0, room);
    // Rounded to the nearest position.
    return low(state) + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

} // namespace winsys::user::nonclient
