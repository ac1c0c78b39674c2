/*
 * Finds a text by a plain forward search that compares byte by byte, folding both sides to ANSI
 * upper case unless case must match.
 */
#include "outside/accessories/notepad/text_search.h"

#include <algorithm>

#include "winsys/base/charset/code_pages.h"

namespace ordano::outside::notepad {

std::optional<std::size_t> find_text(std::string_view text, std::string_view what, std::size_t from, bool match_case) {
    if (what.empty() || from > text.size()) return std::nullopt;
    auto same = [match_case](char a, char b) {
        if (match_case) return a == b;
        return winsys::charset::ansi_upper(static_cast<std::uint8_t>(a)) ==
               winsys::charset::ansi_upper(static_cast<std::uint8_t>(b));
    };
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(), what.end(), same);
    if (found == text.end()) return std::nullopt;
    // Counted from the start of `text`, not from `from`: "one" in "one One" from 1, ignoring case,
    // gives 4.
    return static_cast<std::size_t>(found - text.begin());
}

} // namespace ordano::outside::notepad
