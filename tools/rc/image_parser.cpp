/*
 * Reads the body of a cursor or icon statement, whose pixels are written as quoted rows of
 * characters, and hands the encoded picture to add_resource(). A cursor gives its hotspot ahead of
 * the block; the block then collects its rows into one pixel list, and the size follows from what
 * was read. That is why the hotspot can be checked against the real size only after the block.
 */
#include "tools/rc/script_parser.h"

#include "winsys/kernel/resources/resource_constants.h"
#include "winsys/kernel/resources/resource_image.h"

namespace ordano::rc {
namespace {

using winsys::resources::kMaxImageSide;
using winsys::resources::kPixelInvert;
using winsys::resources::kPixelTransparent;

// 0-9 and A-F are the 16 VGA colours, '.' lets the screen show through and
// '~' inverts it; -1 for any other character.
int pixel_index(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c == '.') return kPixelTransparent;
    if (c == '~') return kPixelInvert;
    return -1;
}

} // namespace

void ScriptParser::image(ResourceName key, std::uint16_t type, int line) {
    const char* kind = type == winsys::resources::type_id::cursor ? "cursor" : "icon";
    winsys::resources::IndexedImage image;
    int hotspot_x = 0;
    int hotspot_y = 0;
    // Kept apart from the statement's line, so that a hotspot outside the picture is reported
    // where HOTSPOT stands.
    int hotspot_line = line;
    if (peek().is_word("HOTSPOT")) {
        if (type != winsys::resources::type_id::cursor) error_here("only cursors have a HOTSPOT");
        hotspot_line = next().line;
        hotspot_x = static_cast<int>(ranged(0, kMaxImageSide - 1, "hotspot x"));
        optional_comma();
        hotspot_y = static_cast<int>(ranged(0, kMaxImageSide - 1, "hotspot y"));
    } else if (type == winsys::resources::type_id::cursor) {
        error_here("a cursor needs HOTSPOT x y before its pixels");
    }

    int open_line = peek().line;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t rows = 0;
    std::size_t good_rows = 0;
    block([&] {
        // Counted before anything in the row can throw, while good_rows is counted last; a
        // difference after the block means some row failed.
        ++rows;
        const Token& row = peek();
        std::string pixels = text("a row of pixels");
        if (pixels.empty()) error(row, "a row of pixels may not be empty");
        // The first row that isn't empty sets the width the later ones must match.
        if (width == 0) width = pixels.size();
        if (pixels.size() != width)
            error(row, "this row has " + std::to_string(pixels.size()) + " pixels, the first has " +
                           std::to_string(width));
        if (width > static_cast<std::size_t>(kMaxImageSide))
            error(row, std::string("an ") + kind + " is at most 64 pixels wide");
        if (++height > static_cast<std::size_t>(kMaxImageSide))
            error(row, std::string("an ") + kind + " is at most 64 pixels high");
        for (char c : pixels) {
            int index = pixel_index(c);
            if (index < 0) error(row, std::string("'") + c + "' is not a pixel (0-9, A-F, '.' or '~')");
            image.pixels.push_back(static_cast<std::uint8_t>(index));
        }
        ++good_rows;
    });
    if (rows == 0) throw ParseError{open_line, std::string("the ") + kind + " has no pixels"};
    if (good_rows != rows) return; // a bad row was reported already
    // ranged() let through anything up to kMaxImageSide - 1; here the real size counts. In a 32 by
    // 32 cursor 31 is the last valid x and 32 is refused. An icon keeps 0, 0, which passes because
    // a good row has at least one pixel.
    if (static_cast<std::size_t>(hotspot_x) >= width || static_cast<std::size_t>(hotspot_y) >= height)
        throw ParseError{hotspot_line, "the hotspot lies outside the cursor"};
    image.width = static_cast<WORD>(width);
    image.height = static_cast<WORD>(height);
    image.hotspot_x = static_cast<WORD>(hotspot_x);
    image.hotspot_y = static_cast<WORD>(hotspot_y);
    add_resource(ResourceName(type), std::move(key), winsys::resources::encode_image(image), line);
}

} // namespace ordano::rc
