// The texts the viewer shows: its failure boxes and its status line.
#pragma once

#include "outside/view/file_source.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ordano::outside::view {

inline constexpr char kViewerCaption[] = "Viewer";

std::string open_error_text(OpenError error, std::string_view path);
std::string not_found_text(std::string_view what);
// "Lines F-L of T" (1-based) for `rows` lines from `top` of `total`.
std::string lines_status(std::size_t top, std::size_t rows, std::size_t total);
// "Bytes F-L of T" (0-based) for `rows` rows of 16 from row `top` of a file of `size` bytes.
std::string bytes_status(std::size_t top, std::size_t rows, std::uint32_t size);

} // namespace ordano::outside::view
