// Icons and cursors: a grid of palette indexes into the 16 VGA colours, plus
// a transparent and a screen-inverting index, and a hotspot for cursors.
//
// Record: u16 width, u16 height, u16 hotspot x, u16 hotspot y, then
// width x height index bytes, row by row from the top.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/kernel/resources/resource_format.h"
#include "winsys/win16_types.h"

namespace winsys::resources {

inline constexpr std::uint8_t kPixelTransparent = 16;
inline constexpr std::uint8_t kPixelInvert = 17;
inline constexpr int kMaxImageSide = 64;
inline constexpr int kIconSide = 32;

struct IndexedImage {
    WORD width = 0;
    WORD height = 0;
    WORD hotspot_x = 0;
    WORD hotspot_y = 0;
    std::vector<std::uint8_t> pixels; // width * height indexes, 0..17
};

// Ready to draw: ARGB pixels (alpha 0 where the screen shows through) and a
// mask of the pixels that invert the screen under them.
struct IconImage {
    int width = 0;
    int height = 0;
    int hotspot_x = 0;
    int hotspot_y = 0;
    std::vector<std::uint32_t> argb;
    std::vector<std::uint8_t> invert; // 1 where the screen is inverted

    std::uint32_t pixel(int x, int y) const { return argb[static_cast<std::size_t>(y * width + x)]; }
    bool inverts(int x, int y) const { return invert[static_cast<std::size_t>(y * width + x)] != 0; }
};

// Opaque ARGB of VGA colour 0..15.
std::uint32_t vga_colour(std::uint8_t index);

IconImage to_icon_image(const IndexedImage& image);

std::vector<std::uint8_t> encode_image(const IndexedImage& image);
Result<IndexedImage, FormatError> decode_image(std::span<const std::uint8_t> record);

} // namespace winsys::resources
