// Find in the viewer: a text searched for in a file block by block, so a
// match across two blocks is found, with ANSI case folding unless the case
// must match.
#pragma once

#include "outside/view/file_source.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ordano::outside::view {

struct SearchRequest {
    std::string what; // ANSI bytes
    bool match_case = false;
};

// The first match that starts in [from, to), or nothing.
std::optional<std::uint32_t> find_in_range(const FileSource& file, const SearchRequest& request,
                                           std::uint32_t from, std::uint32_t to);
// From `from` to the end, then once from the top up to `from`.
std::optional<std::uint32_t> find_wrapping(const FileSource& file, const SearchRequest& request,
                                           std::uint32_t from);

} // namespace ordano::outside::view
