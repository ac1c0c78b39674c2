/*
 * Divides a vertical scroll bar into arrows, track and thumb, and converts between scroll
 * positions and pixels in both directions. A layout is built first; points are then classified
 * against it and a dragged thumb is measured with it, using the same range. Nothing is kept
 * between calls.
 */
#include "winsys/user/nonclient/scroll_bar_layout.h"

#include "winsys/user/rect_math.h"

#include <algorithm>

namespace winsys::user::nonclient {

namespace {

// The range may come reversed; the smaller bound still lies at the top of the track.
int low(const ScrollState& s) { return std::min<int>(s.min, s.max); }
int high(const ScrollState& s) { return std::max<int>(s.min, s.max); }

} // namespace

ScrollBarLayout layout_vertical_bar(const RECT& bar, const ScrollState& state, int pos) {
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
    const int room = height(out.track) - w;
    if (span <= 0 || room < 0) return out;
    const int at = std::clamp(pos, low(state), high(state)) - low(state);
    // For a bar 16 wide and 200 high, room is 168 - 16 = 152, so position 33 of 0..100 puts the
    // thumb 33 * 152 / 100 = 50 pixels below the track's top.
    const int top = out.track.top + static_cast<int>(static_cast<long long>(at) * room / span);
    out.thumb = RECT{bar.left, static_cast<INT>(top), bar.right, static_cast<INT>(top + w)};
    return out;
}

ScrollPart part_at(const ScrollBarLayout& l, POINT p) {
    if (!contains(l.bar, p)) return ScrollPart::none;
    if (contains(l.up_arrow, p)) return ScrollPart::up_arrow;
    if (contains(l.down_arrow, p)) return ScrollPart::down_arrow;
    if (is_empty(l.thumb)) return ScrollPart::none;
    if (contains(l.thumb, p)) return ScrollPart::thumb;
    return p.y < l.thumb.top ? ScrollPart::page_up : ScrollPart::page_down;
}

int position_for_thumb_top(const ScrollBarLayout& l, const ScrollState& state, int thumb_top) {
    const int span = high(state) - low(state);
    const int room = height(l.track) - width(l.bar);
    if (span <= 0 || room <= 0) return low(state);
    // The layout truncates, so the way back has to round: 50 pixels give (50 * 100 + 76) / 152 =
    // 33, where plain division would give 32.
    const int offset = std::clamp(thumb_top - l.track.top, 0, room);
    // Rounded to the nearest position.
    return low(state) + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

} // namespace winsys::user::nonclient
