// Screen areas as lists of disjoint rectangles: update regions, the visible
// part of a window, a DC's clip. Small and cheap: the lists stay short in
// practice (a handful of rectangles per window), so plain rectangle splitting
// beats a banded structure here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "winsys/win16_types.h"

namespace winsys::gdi {

// A half-open rectangle [left, right) x [top, bottom) in int coordinates.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Box from_rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
    static Box from_size(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }
    RECT to_rect() const;

    bool empty() const { return left >= right || top >= bottom; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool overlaps(const Box& other) const;
    Box intersection(const Box& other) const; // empty Box{} when they do not overlap
    Box bounding_union(const Box& other) const;
    Box offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    friend bool operator==(const Box&, const Box&) = default;
};

class Region {
  public:
    Region() = default;
    explicit Region(const Box& box);
    static Region from_rect(const RECT& rect) { return Region(Box::from_rect(rect)); }

    bool empty() const { return boxes_.empty(); }
    std::span<const Box> boxes() const { return boxes_; }
    Box bounds() const { return bounds_; } // empty Box{} for an empty region
    std::int64_t area() const;

    bool contains(int x, int y) const;
    bool overlaps(const Box& box) const;
    // Covers exactly the same pixels (the rectangle lists may differ).
    bool same_area(const Region& other) const;

    Region& unite(const Box& box);
    Region& unite(const Region& other);
    Region& intersect(const Box& box);
    Region& intersect(const Region& other);
    Region& subtract(const Box& box);
    Region& subtract(const Region& other);
    Region& offset(int dx, int dy);
    void clear();

  private:
    void merge_neighbours();
    void recompute_bounds();

    std::vector<Box> boxes_; // disjoint, none empty
    Box bounds_;
};

// Value forms, for expressions.
Region united(Region a, const Region& b);
Region intersected(Region a, const Region& b);
Region subtracted(Region a, const Region& b);

} // namespace winsys::gdi
