/*
 * Cuts, clips, joins and moves rectangles and lists of them, building each result as a new value.
 */
#include "winsys/user/rect_math.h"

namespace winsys::user {

// Bands above and below the hole take the full width, those beside it only its height, so none
// overlap. (0,0)-(10,10) less (2,3)-(5,6) gives (0,0)-(10,3), (0,3)-(2,6), (5,3)-(10,6) and
// (0,6)-(10,10).
RectList subtract(const RECT& area, const RECT& hole) {
    RECT cut = intersection(area, hole);
    if (is_empty(area)) return {};
    if (is_empty(cut)) return {area};
    RectList out;
    if (cut.top > area.top) out.push_back(RECT{area.left, area.top, area.right, cut.top});
    if (cut.left > area.left) out.push_back(RECT{area.left, cut.top, cut.left, cut.bottom});
    if (cut.right < area.right) out.push_back(RECT{cut.right, cut.top, area.right, cut.bottom});
    if (cut.bottom < area.bottom) out.push_back(RECT{area.left, cut.bottom, area.right, area.bottom});
    return out;
}

RectList subtract(const RectList& list, const RECT& hole) {
    RectList out;
    for (const RECT& r : list) {
        RectList part = subtract(r, hole);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

RectList clip(const RectList& list, const RECT& to) {
    RectList out;
    for (const RECT& r : list) {
        RECT c = intersection(r, to);
        if (!is_empty(c)) out.push_back(c);
    }
    return out;
}

RECT bounds(const RectList& list) {
    // An empty start is ignored by bounding_union, so an empty list yields an empty rectangle.
    RECT b{0, 0, 0, 0};
    for (const RECT& r : list) b = bounding_union(b, r);
    return b;
}

RectList offset(RectList list, int dx, int dy) {
    for (RECT& r : list) r = offset(r, dx, dy);
    return list;
}

} // namespace winsys::user
