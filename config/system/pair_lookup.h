// Pair lookup in a logical line of the configuration's text files: a key
// (with its "=") counts where it starts the line or follows a ":", blanks
// allowed before it; the first that counts gives the value, blanks after the
// "=" skipped. An unquoted value runs to the next ":"; a quoted one to a
// double quote followed by ":" or the line's end. Cut at `max_length`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordano::config {

// Empty when the key does not occur.
std::string pair_value(std::string_view line, std::string_view key, std::size_t max_length);

} // namespace ordano::config
