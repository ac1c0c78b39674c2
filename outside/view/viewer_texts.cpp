/*
 * Builds the viewer's messages and status lines as plain strings, from their arguments alone. Both
 * status functions take a first row and a number of rows, cut the range at the end of the file and
 * share range_text.
 */
#include "outside/view/viewer_texts.h"

#include "outside/view/display_text.h"

#include <algorithm>

namespace ordano::outside::view {

std::string open_error_text(OpenError error, std::string_view path) {
    const std::string p(path);
    switch (error) {
    case OpenError::not_found:
        return "Cannot find the file " + p + ".";
    case OpenError::access_denied:
        return "Cannot read the file " + p + ": access denied.";
    case OpenError::directory:
        return p + " is a directory, not a file.";
    // Shares the closing return with values not listed here.
    case OpenError::no_memory:
        break;
    }
    return "Not enough memory to show " + p + ".";
}

std::string not_found_text(std::string_view what) {
    return "Cannot find \"" + std::string(what) + "\".";
}

namespace {

std::string range_text(const char* unit, std::uint64_t first, std::uint64_t last,
                       std::uint64_t total) {
    return std::string(unit) + " " + std::to_string(first) + "-" + std::to_string(last) + " of " +
           std::to_string(total);
}

} // namespace

std::string lines_status(std::size_t top, std::size_t rows, std::size_t total) {
    if (total == 0) return range_text("Lines", 0, 0, 0);
    const std::size_t last = std::min(total, top + std::max<std::size_t>(rows, 1));
    return range_text("Lines", top + 1, last, total);
}

std::string bytes_status(std::size_t top, std::size_t rows, std::uint32_t size) {
    if (size == 0) return range_text("Bytes", 0, 0, 0);
    // Row 2 with 10 rows of a 100-byte file gives "Bytes 32-99 of 100". An empty file is answered
    // above, since end - 1 would wrap around.
    const std::uint64_t first = static_cast<std::uint64_t>(top) * kHexRowBytes;
    const std::uint64_t end =
        std::min<std::uint64_t>(size, first + std::max<std::size_t>(rows, 1) * kHexRowBytes);
    return range_text("Bytes", first, end - 1, size);
}

} // namespace ordano::outside::view
