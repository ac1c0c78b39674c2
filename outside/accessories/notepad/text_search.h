// Search's Find: the next place of a text after a position, with or
// without regard to case (the ANSI set's case).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace ordano::outside::notepad {

// The first place of `what` in `text` at or after `from`; none for an empty `what`.
std::optional<std::size_t> find_text(std::string_view text, std::string_view what, std::size_t from, bool match_case);

} // namespace ordano::outside::notepad
