/*
 * Works out, pixel by pixel, how the cursor picture changes the screen beneath it.
 * compose_cursor() returns the result as new pixels and draw_cursor() overwrites the framebuffer;
 * both take the picture's place from box() and its effect from through().
 */
#include "winsys/display/cursor_overlay.h"

namespace winsys::display {

namespace {

// The screen pixel `under` seen through the cursor's pixel at (x, y).
gdi::Pixel through(const resources::IconImage& picture, int x, int y, gdi::Pixel under) {
    if (picture.inverts(x, y)) return under ^ gdi::kRgbMask;
    const std::uint32_t argb = picture.pixel(x, y);
    // Any non-zero alpha counts as fully opaque; nothing is blended.
    return (argb >> 24) != 0 ? (gdi::kOpaque | (argb & gdi::kRgbMask)) : under;
}

} // namespace

// With the mouse at (100, 50), the hot spot at (3, 4) and a 32x32 picture, the box runs from (97,
// 46) to (129, 78), right and bottom exclusive.
gdi::Box CursorOverlay::box() const {
    const int left = at.x - picture.hotspot_x;
    const int top = at.y - picture.hotspot_y;
    return {left, top, left + picture.width, top + picture.height};
}

std::vector<gdi::Pixel> compose_cursor(const gdi::Framebuffer& framebuffer, const gdi::Box& area,
                                       const CursorOverlay& cursor) {
    const gdi::Box box = area.intersection(framebuffer.bounds());
    const gdi::Box covered = cursor.box();
    std::vector<gdi::Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height()));
    for (int y = box.top; y < box.bottom; ++y) {
        const auto row = framebuffer.row(y);
        for (int x = box.left; x < box.right; ++x) {
            const gdi::Pixel under = row[static_cast<std::size_t>(x)];
            pixels.push_back(covered.contains(x, y) ? through(cursor.picture, x - covered.left, y - covered.top, under)
                                                    : under);
        }
    }
    return pixels;
}

void draw_cursor(gdi::Framebuffer& framebuffer, const CursorOverlay& cursor) {
    const gdi::Box box = cursor.box().intersection(framebuffer.bounds());
    // Kept uncut to find picture coordinates: with its left edge at -5, screen column 0 must show
    // picture column 5.
    const gdi::Box covered = cursor.box();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            framebuffer.at(x, y) = through(cursor.picture, x - covered.left, y - covered.top, framebuffer.at(x, y));
}

} // namespace winsys::display
