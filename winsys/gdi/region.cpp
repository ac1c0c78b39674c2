/*
 * Keeps an area as a list of non-empty boxes that never overlap, together with their bounding box.
 * Each set operation cuts boxes against each other, then joins neighbours and recomputes the
 * bounds, in that order. Disjointness is what lets the area be a plain sum and lets cutting work
 * box by box. The bounds serve as a quick rejection test, so a change to the list has to update
 * them too.
 */
#include "winsys/gdi/region.h"

#include <algorithm>

namespace winsys::gdi {

namespace {

// Box works in int, while a RECT gets coordinates limited to 16 bits: 40000 becomes 32767 instead
// of wrapping to a negative number.
INT clamp16(int value) {
    return static_cast<INT>(std::clamp(value, -32768, 32767));
}

// Appends the parts of `box` outside `cut` (at most four).
void append_difference(const Box& box, const Box& cut, std::vector<Box>& out) {
    if (!box.overlaps(cut)) {
        out.push_back(box);
        return;
    }
    // The strips above and below take the full width, and the side pieces only the rows in
    // between, so no pixel lands in two pieces. Cutting {3,3,6,6} from {0,0,10,10} gives
    // {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    if (box.top < cut.top) out.push_back({box.left, box.top, box.right, cut.top});
    if (cut.bottom < box.bottom) out.push_back({box.left, cut.bottom, box.right, box.bottom});
    int top = std::max(box.top, cut.top);
    int bottom = std::min(box.bottom, cut.bottom);
    if (box.left < cut.left) out.push_back({box.left, top, cut.left, bottom});
    if (cut.right < box.right) out.push_back({cut.right, top, box.right, bottom});
}

// Two boxes that together form one rectangle.
bool mergeable(const Box& a, const Box& b, Box& merged) {
    // The shared edge must match over its full length, otherwise the joined box would cover pixels
    // that neither had. {0,0,5,10} and {5,0,9,10} become {0,0,9,10}.
    if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
        merged = {a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
        return true;
    }
    if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
        merged = {std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
        return true;
    }
    return false;
}

} // namespace

RECT Box::to_rect() const {
    return RECT{clamp16(left), clamp16(top), clamp16(right), clamp16(bottom)};
}

bool Box::overlaps(const Box& other) const {
    return !empty() && !other.empty() && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
}

Box Box::intersection(const Box& other) const {
    if (!overlaps(other)) return {};
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

Box Box::bounding_union(const Box& other) const {
    // Empty boxes are left out, so the default Box{} at the origin does not pull the bounds
    // towards 0,0.
    if (empty()) return other.empty() ? Box{} : other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

Region::Region(const Box& box) {
    if (!box.empty()) {
        boxes_.push_back(box);
        bounds_ = box;
    }
}

std::int64_t Region::area() const {
    std::int64_t total = 0;
    // No pixel is counted twice because the boxes are disjoint. The width is widened first so that
    // the product is computed in 64 bits.
    for (const Box& box : boxes_) total += std::int64_t{box.width()} * box.height();
    return total;
}

bool Region::contains(int x, int y) const {
    if (!bounds_.contains(x, y)) return false;
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.contains(x, y); });
}

bool Region::overlaps(const Box& box) const {
    if (!bounds_.overlaps(box)) return false;
    return std::any_of(boxes_.begin(), boxes_.end(), [&](const Box& b) { return b.overlaps(box); });
}

bool Region::same_area(const Region& other) const {
    // Two regions are equal as pixel sets when neither has anything left after removing the other,
    // however each is split.
    return subtracted(*this, other).empty() && subtracted(other, *this).empty();
}

Region& Region::unite(const Box& box) {
    if (box.empty()) return *this;
    // Only the parts of the new box not yet covered are added, which keeps the list disjoint. The
    // pieces shrink with each existing box that overlaps it.
    std::vector<Box> pieces{box};
    std::vector<Box> next;
    for (const Box& existing : boxes_) {
        if (!existing.overlaps(box)) continue;
        next.clear();
        for (const Box& piece : pieces) append_difference(piece, existing, next);
        pieces.swap(next);
        if (pieces.empty()) return *this; // already covered
    }
    boxes_.insert(boxes_.end(), pieces.begin(), pieces.end());
    merge_neighbours();
    recompute_bounds();
    return *this;
}

Region& Region::unite(const Region& other) {
    // Uniting with itself changes nothing, and the loop below must not walk a vector that
    // unite(box) is growing.
    if (&other == this) return *this;
    for (const Box& box : other.boxes_) unite(box);
    return *this;
}

Region& Region::intersect(const Box& box) {
    // The last pixel is right - 1, bottom - 1 because the edges are half-open. If the box holds
    // both corner pixels of the bounds, nothing can be cut off.
    if (box.contains(bounds_.left, bounds_.top) && box.contains(bounds_.right - 1, bounds_.bottom - 1))
        return *this; // wholly inside
    std::vector<Box> kept;
    for (const Box& existing : boxes_) {
        Box part = existing.intersection(box);
        if (!part.empty()) kept.push_back(part);
    }
    boxes_.swap(kept);
    merge_neighbours();
    recompute_bounds();
    return *this;
}

Region& Region::intersect(const Region& other) {
    if (&other == this) return *this;
    std::vector<Box> kept;
    for (const Box& mine : boxes_)
        for (const Box& theirs : other.boxes_) {
            // Parts from different pairs cannot overlap, since the boxes within each list are
            // disjoint.
            Box part = mine.intersection(theirs);
            if (!part.empty()) kept.push_back(part);
        }
    boxes_.swap(kept);
    merge_neighbours();
    recompute_bounds();
    return *this;
}

Region& Region::subtract(const Box& box) {
    if (!bounds_.overlaps(box)) return *this;
    std::vector<Box> kept;
    kept.reserve(boxes_.size() + 4);
    for (const Box& existing : boxes_) append_difference(existing, box, kept);
    boxes_.swap(kept);
    merge_neighbours();
    recompute_bounds();
    return *this;
}

Region& Region::subtract(const Region& other) {
    // Handled apart because subtract(box) replaces the very list the loop would be reading.
    if (&other == this) {
        clear();
        return *this;
    }
    for (const Box& box : other.boxes_) {
        if (boxes_.empty()) break;
        subtract(box);
    }
    return *this;
}

Region& Region::offset(int dx, int dy) {
    for (Box& box : boxes_) box = box.offset(dx, dy);
    // Empty regions keep bounds of Box{}, so these are not moved along.
    if (!boxes_.empty()) bounds_ = bounds_.offset(dx, dy);
    return *this;
}

void Region::clear() {
    boxes_.clear();
    bounds_ = {};
}

// Splitting leaves slivers that line up again; joining them keeps the list
// short under repeated invalidation of neighbouring rectangles.
void Region::merge_neighbours() {
    bool merged_any = true;
    while (merged_any && boxes_.size() > 1) {
        merged_any = false;
        // The search starts over after each join, because the larger box may now line up with one
        // passed earlier. Each join removes one box, so the loop ends.
        for (std::size_t i = 0; i < boxes_.size() && !merged_any; ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                Box merged;
                if (mergeable(boxes_[i], boxes_[j], merged)) {
                    boxes_[i] = merged;
                    boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged_any = true;
                    break;
                }
            }
    }
}

void Region::recompute_bounds() {
    bounds_ = {};
    for (const Box& box : boxes_) bounds_ = bounds_.bounding_union(box);
}

// The first argument is taken by value, so the caller's region stays unchanged.
Region united(Region a, const Region& b) { return a.unite(b); }
Region intersected(Region a, const Region& b) { return a.intersect(b); }
Region subtracted(Region a, const Region& b) { return a.subtract(b); }

} // namespace winsys::gdi
