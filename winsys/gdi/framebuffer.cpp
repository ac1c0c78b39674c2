/*
 * Allocates the pixel store, moves blocks of pixels and keeps track of the changed area. A move
 * trims its source and destination, copies through a staging buffer and reports what it wrote to
 * mark_dirty. That grows a single bounding box until take_dirty hands it out and starts afresh.
 */
#include "winsys/gdi/framebuffer.h"

#include <algorithm>

namespace winsys::gdi {

Framebuffer::Framebuffer(int width, int height, Pixel fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Framebuffer::move_pixels(const Box& source, int dx, int dy, const Region& clip) {
    Box from = source.intersection(bounds());
    if (from.empty() || (dx == 0 && dy == 0)) return;
    Region target(from.offset(dx, dy));
    // Trimming to the bounds first keeps the row writes below inside the surface even when the
    // clip reaches past it.
    target.intersect(bounds()).intersect(clip);
    if (target.empty()) return;
    // Staged through a copy of the source so overlapping moves read old pixels only.
    std::vector<Pixel> copy;
    copy.reserve(static_cast<std::size_t>(from.width()) * static_cast<std::size_t>(from.height()));
    for (int y = from.top; y < from.bottom; ++y) {
        auto src = row(y).subspan(static_cast<std::size_t>(from.left), static_cast<std::size_t>(from.width()));
        copy.insert(copy.end(), src.begin(), src.end());
    }
    for (const Box& box : target.boxes())
        for (int y = box.top; y < box.bottom; ++y) {
            // Maps a destination pixel back into the staged copy. With from at (10, 10), 20 wide,
            // and dx 5, dy 0, box.left 15 on row 12 gives 2 * 20 + 0 = 40.
            std::size_t offset = static_cast<std::size_t>(y - dy - from.top) * static_cast<std::size_t>(from.width()) +
                                 static_cast<std::size_t>(box.left - dx - from.left);
            std::copy_n(copy.begin() + static_cast<std::ptrdiff_t>(offset), box.width(), row(y).begin() + box.left);
        }
    mark_dirty(target.bounds());
}

void Framebuffer::mark_dirty(const Box& box) { dirty_ = dirty_.bounding_union(box.intersection(bounds())); }

std::optional<Box> Framebuffer::take_dirty() {
    if (dirty_.empty()) return std::nullopt;
    Box out = dirty_;
    dirty_ = {};
    return out;
}

} // namespace winsys::gdi
