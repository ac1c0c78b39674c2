// Where the parts of a scroll bar lie for a given range and thumb position,
// and which part a point is on. The painter and the mouse use the same
// layout, so a click lands on the part that is drawn there. A horizontal bar
// is the vertical one turned on its side: its "up" arrow is the left one and
// its "page up" lies left of the thumb.
#pragma once

#include "winsys/user/window.h"
#include "winsys/win16_types.h"

namespace winsys::user::nonclient {

enum class ScrollPart { none, up_arrow, page_up, thumb, page_down, down_arrow };
enum class BarAxis { vertical, horizontal };

struct ScrollBarLayout {
    BarAxis axis = BarAxis::vertical;
    RECT bar{};
    RECT up_arrow{};   // the left arrow of a horizontal bar
    RECT down_arrow{}; // the right arrow
    RECT track{};      // between the arrows
    RECT thumb{};      // empty when the bar is too short or the range empty
};

// `bar` in any coordinates; `pos` is where the thumb stands (the tracking
// position while it is dragged).
ScrollBarLayout layout_bar(const RECT& bar, const ScrollState& state, int pos, BarAxis axis);
ScrollBarLayout layout_vertical_bar(const RECT& bar, const ScrollState& state, int pos);
ScrollBarLayout layout_horizontal_bar(const RECT& bar, const ScrollState& state, int pos);
ScrollPart part_at(const ScrollBarLayout& layout, POINT p);
// Where along the bar's axis a point lies (y of a vertical bar, x of a horizontal one).
int along(const ScrollBarLayout& layout, POINT p);
// The position whose thumb starts nearest `thumb_start` along the axis (clamped to the range).
int position_for_thumb_start(const ScrollBarLayout& layout, const ScrollState& state, int thumb_start);
inline int position_for_thumb_top(const ScrollBarLayout& layout, const ScrollState& state, int thumb_top) {
    return position_for_thumb_start(layout, state, thumb_top);
}
// Where the thumb starts along the axis.
int thumb_start(const ScrollBarLayout& layout);

} // namespace winsys::user::nonclient
