/*
 * Converts icon and cursor images between a flat byte record, a grid of palette indexes and
 * drawable ARGB. decode_image checks the header and each pixel before it fills the grid, while
 * encode_image writes the same field order without checking. to_icon_image then splits each index
 * into a colour and an invert flag.
 */
#include "winsys/kernel/resources/resource_image.h"

#include <array>

namespace winsys::resources {
namespace {

// The 16-colour palette with the display's dark (0x80) and light (0xC0) levels.
constexpr std::array<std::uint32_t, 16> kVgaRgb = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

} // namespace

// The mask keeps the lookup inside the 16 entries, so 18 would give colour 2. to_icon_image
// filters out the two special indexes before it calls this.
std::uint32_t vga_colour(std::uint8_t index) { return 0xFF000000u | kVgaRgb[index & 0x0F]; }

IconImage to_icon_image(const IndexedImage& image) {
    IconImage out;
    out.width = image.width;
    out.height = image.height;
    out.hotspot_x = image.hotspot_x;
    out.hotspot_y = image.hotspot_y;
    out.argb.reserve(image.pixels.size());
    out.invert.reserve(image.pixels.size());
    for (std::uint8_t index : image.pixels) {
        // Indexes 16 and 17 both become 0 here; the invert mask alone tells them apart.
        out.argb.push_back(index < 16 ? vga_colour(index) : 0u);
        out.invert.push_back(index == kPixelInvert ? 1 : 0);
    }
    return out;
}

std::vector<std::uint8_t> encode_image(const IndexedImage& image) {
    ByteWriter out;
    out.u16(image.width);
    out.u16(image.height);
    out.u16(image.hotspot_x);
    out.u16(image.hotspot_y);
    out.bytes(image.pixels);
    return out.take();
}

Result<IndexedImage, FormatError> decode_image(std::span<const std::uint8_t> record) {
    ByteReader in(record);
    IndexedImage image;
    image.width = in.u16();
    image.height = in.u16();
    image.hotspot_x = in.u16();
    image.hotspot_y = in.u16();
    if (in.failed()) return fail(FormatError::truncated);
    // The side limit caps count below at 64 x 64 = 4096. A 32-wide image takes a hotspot x of 0 to
    // 31.
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide || image.hotspot_x >= image.width ||
        image.hotspot_y >= image.height)
        return fail(FormatError::bad_record);
    std::size_t count = std::size_t{image.width} * image.height;
    auto pixels = in.take(count);
    if (in.failed()) return fail(FormatError::truncated);
    if (!in.at_end()) return fail(FormatError::trailing_bytes);
    for (std::uint8_t index : pixels)
        if (index > kPixelInvert) return fail(FormatError::bad_record);
    image.pixels.assign(pixels.begin(), pixels.end());
    return image;
}

} // namespace winsys::resources
