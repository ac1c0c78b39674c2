// PNG screenshots of the framebuffer, whole or a rectangle (a window's), and
// reading them back for comparisons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "winsys/gdi/framebuffer.h"
#include "winsys/base/context/result.h"

namespace winsys::display {

// Writes `area` (clipped to the screen) as an RGB PNG at a host path.
Status<std::string> write_screenshot(const gdi::Framebuffer& framebuffer, const gdi::Box& area,
                                     const std::filesystem::path& file);
Status<std::string> write_screenshot(const gdi::Framebuffer& framebuffer, const std::filesystem::path& file);

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<gdi::Pixel> pixels; // 0xFFRRGGBB, row by row

    gdi::Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Result<PngImage, std::string> read_png(const std::filesystem::path& file);

} // namespace winsys::display
