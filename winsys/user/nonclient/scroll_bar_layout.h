// Where the parts of a vertical scroll bar lie for a given range and thumb
// position, and which part a point is on. The painter and the mouse use the
// same layout, so a click lands on the part that is drawn there.
#pragma once

#include "winsys/user/window.h"
#include "winsys/win16_types.h"

namespace winsys::user::nonclient {

enum class ScrollPart { none, up_arrow, page_up, thumb, page_down, down_arrow };

struct ScrollBarLayout {
    RECT bar{};
    RECT up_arrow{};
    RECT down_arrow{};
    RECT track{};  // between the arrows
    RECT thumb{};  // empty when the bar is too short or the range empty
};

// `bar` in any coordinates; `pos` is where the thumb stands (the tracking
// position while it is dragged).
ScrollBarLayout layout_vertical_bar(const RECT& bar, const ScrollState& state, int pos);
ScrollPart part_at(const ScrollBarLayout& layout, POINT p);
// The position whose thumb top lies nearest `thumb_top` (clamped to the range).
int position_for_thumb_top(const ScrollBarLayout& layout, const ScrollState& state, int thumb_top);

} // namespace winsys::user::nonclient
