/*
 * Converts between framebuffer pixels and PNG files through libpng's simplified png_image
 * interface. Writing clips the area and packs it into RGB bytes, while reading yields 32-bit
 * pixels with the alpha forced to opaque, so both sides can be compared word for word. Failures
 * come back as messages that name the file.
 */
#include "winsys/display/screenshot.h"

#include <png.h>

#include <cstring>

namespace winsys::display {

Status<std::string> write_screenshot(const gdi::Framebuffer& framebuffer, const gdi::Box& area,
                                     const std::filesystem::path& file) {
    gdi::Box box = area.intersection(framebuffer.bounds());
    // An empty clip is refused here, before libpng is handed an image without pixels.
    if (box.empty()) return fail(std::string("the screenshot area lies outside the screen"));
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(box.width()) * static_cast<std::size_t>(box.height()) * 3);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            gdi::Pixel pixel = framebuffer.at(x, y);
            // Red, green and blue go out in that order and alpha is dropped: 0xFF102030 becomes
            // 0x10, 0x20, 0x30.
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel));
        }
    png_image image;
    // libpng requires the structure to be zeroed, with only the version set, before its first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(box.width());
    image.height = static_cast<png_uint_32>(box.height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), box.width() * 3, nullptr)) {
        std::string message = "cannot write " + file.string() + ": " + image.message;
        png_image_free(&image);
        return fail(message);
    }
    return {};
}

Status<std::string> write_screenshot(const gdi::Framebuffer& framebuffer, const std::filesystem::path& file) {
    return write_screenshot(framebuffer, framebuffer.bounds(), file);
}

Result<PngImage, std::string> read_png(const std::filesystem::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return fail("cannot read " + file.string() + ": " + image.message);
    // Set after the header is read, because that call fills in the file's own format; the new
    // value makes libpng convert while decoding.
    image.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB words
    PngImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), out.width * 4, nullptr)) {
        std::string message = "cannot decode " + file.string() + ": " + image.message;
        png_image_free(&image);
        return fail(message);
    }
    // Replaces only the alpha, so 0x80102030 reads back as 0xFF102030.
    for (gdi::Pixel& pixel : out.pixels) pixel |= gdi::kOpaque;
    return out;
}

} // namespace winsys::display
