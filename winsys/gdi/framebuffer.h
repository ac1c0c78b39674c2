// The machine's screen surface: 32-bit pixels 0xFFRRGGBB, row by row from
// the top. Everything GDI draws lands here; a screen presents it. Drawing
// marks what it touched so a screen can present only the changed part.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "winsys/gdi/region.h"
#include "winsys/win16_types.h"

namespace winsys::gdi {

using Pixel = std::uint32_t;

constexpr Pixel kOpaque = 0xFF000000u;
constexpr Pixel kRgbMask = 0x00FFFFFFu;

// COLORREF (0x00BBGGRR) to a framebuffer pixel and back.
constexpr Pixel to_pixel(COLORREF colour) {
    return kOpaque | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
constexpr COLORREF to_colorref(Pixel pixel) {
    return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

class Framebuffer {
  public:
    Framebuffer(int width, int height, Pixel fill = kOpaque);

    int width() const { return width_; }
    int height() const { return height_; }
    Box bounds() const { return {0, 0, width_, height_}; }

    Pixel at(int x, int y) const { return pixels_[index(x, y)]; }
    Pixel& at(int x, int y) { return pixels_[index(x, y)]; }
    std::span<Pixel> row(int y) { return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const Pixel> row(int y) const {
        return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)};
    }
    std::span<const Pixel> pixels() const { return pixels_; }

    // Copies the pixels of `source` by (dx, dy), only where the destination
    // lies in `clip` (screen coordinates); overlapping moves are safe.
    void move_pixels(const Box& source, int dx, int dy, const Region& clip);

    void mark_dirty(const Box& box);
    // The area changed since the last call, if any.
    std::optional<Box> take_dirty();

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Pixel> pixels_;
    Box dirty_;
};

} // namespace winsys::gdi
