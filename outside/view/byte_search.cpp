#include "outside/view/byte_search.h"

#include "winsys/base/charset/code_pages.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace ordano::outside::view {

namespace {

using FoldTable = std::array<std::uint8_t, 256>;

FoldTable fold_table(bool match_case) {
    FoldTable t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] =
            match_case ? static_cast<std::uint8_t>(c)
                       : winsys::charset::ansi_upper(static_cast<std::uint8_t>(c));
    return t;
}

} // namespace

std::optional<std::uint32_t> find_in_range(const FileSource& file, const SearchRequest& request,
                                           std::uint32_t from, std::uint32_t to) {
    const std::size_t n = request.what.size();
    if (n == 0 || from >= to) return std::nullopt;
    const FoldTable fold = fold_table(request.match_case);
    std::vector<std::uint8_t> needle(n);
    for (std::size_t i = 0; i < n; ++i)
        needle[i] = fold[static_cast<std::uint8_t>(request.what[i])];
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    // The last n - 1 bytes of a block go before the next, so a match across them is seen.
    std::vector<std::uint8_t> window;
    std::uint32_t window_start = from;
    std::optional<std::uint32_t> found;
    const std::uint32_t read_to =
        std::min<std::uint32_t>(file.size(), to + static_cast<std::uint32_t>(n - 1));
    file.stream(from, read_to, [&](std::uint32_t offset, std::span<const std::uint8_t> bytes) {
        if (window.empty()) window_start = offset;
        const std::size_t kept = window.size();
        window.resize(kept + bytes.size());
        std::transform(bytes.begin(), bytes.end(),
                       window.begin() + static_cast<std::ptrdiff_t>(kept),
                       [&fold](std::uint8_t c) { return fold[c]; });
        const auto [at, end] = searcher(window.begin(), window.end());
        if (at != window.end()) {
            const auto start = window_start + static_cast<std::uint32_t>(at - window.begin());
            if (start < to) found = start;
            return false;
        }
        const std::size_t keep = std::min(window.size(), n - 1);
        window_start += static_cast<std::uint32_t>(window.size() - keep);
        window.erase(window.begin(), window.end() - static_cast<std::ptrdiff_t>(keep));
        return true;
    });
    return found;
}

std::optional<std::uint32_t> find_wrapping(const FileSource& file, const SearchRequest& request,
                                           std::uint32_t from) {
    if (auto at = find_in_range(file, request, from, file.size())) return at;
    return find_in_range(file, request, 0, std::min(from, file.size()));
}

} // namespace ordano::outside::view
