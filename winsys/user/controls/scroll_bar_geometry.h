// The parts of a scroll bar: two arrow boxes at the ends, the track between
// them and the thumb in the track at the position's share of the range. One
// geometry serves drawing, hit testing and thumb dragging.
#pragma once

#include "winsys/win16_types.h"

namespace winsys::user::controls {

enum class ScrollPart { none, line_up, page_up, thumb, page_down, line_down };

struct ScrollBarGeometry {
    RECT bar{};
    bool vertical = true;
    RECT up_arrow{};   // left arrow of a horizontal bar
    RECT down_arrow{}; // right arrow of a horizontal bar
    RECT track{};
    RECT thumb{};      // empty when the range is empty or there is no room
    int min = 0;
    int max = 0;
};

// `arrow` is the arrow box's length along the bar (its square side).
ScrollBarGeometry scroll_bar_geometry(const RECT& bar, bool vertical, int min, int max, int pos, int arrow);
ScrollPart hit_scroll_bar(const ScrollBarGeometry& g, POINT p);
// The position whose thumb starts `offset` pixels into the track.
int scroll_position_at(const ScrollBarGeometry& g, int offset);
// The WM_xSCROLL request a part sends while pressed.
WPARAM scroll_request(ScrollPart part);

} // namespace winsys::user::controls
