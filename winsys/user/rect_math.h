// Rectangle arithmetic on the platform's RECT, and rectangle lists (the
// visible parts of a window: its rectangle minus what covers it).
#pragma once

#include "winsys/win16_types.h"

#include <algorithm>
#include <vector>

namespace winsys::user {

inline bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return is_empty(r) ? RECT{0, 0, 0, 0} : r;
}

// The smallest rectangle holding both; an empty side is ignored.
inline RECT bounding_union(const RECT& a, const RECT& b) {
    if (is_empty(a)) return b;
    if (is_empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT offset(RECT r, int dx, int dy) {
    r.left = static_cast<INT>(r.left + dx);
    r.right = static_cast<INT>(r.right + dx);
    r.top = static_cast<INT>(r.top + dy);
    r.bottom = static_cast<INT>(r.bottom + dy);
    return r;
}

inline bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

inline bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline int width(const RECT& r) { return r.right - r.left; }
inline int height(const RECT& r) { return r.bottom - r.top; }

using RectList = std::vector<RECT>;

// `area` less `hole`, as up to four disjoint bands.
RectList subtract(const RECT& area, const RECT& hole);
// Each rectangle of `list` less `hole`.
RectList subtract(const RectList& list, const RECT& hole);
RectList clip(const RectList& list, const RECT& to);
RECT bounds(const RectList& list);
RectList offset(RectList list, int dx, int dy);

} // namespace winsys::user
