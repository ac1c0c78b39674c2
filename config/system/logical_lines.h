// Logical lines of the system's text files: a backslash right before the line
// end joins the next physical line (both are dropped). A CR before the LF
// belongs to the line end. A logical line longer than the limit is cut and the
// rest of it is dropped, so it never reads as lines of its own.
//
// The configuration file is read by read_logical_line
// (config/file/logical_line_reader.h) through a text-mode stream instead;
// unlike this splitter it cuts a physical line at a NUL byte and always reads
// an unended last line (see there).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordano::config {

struct LogicalLineRules {
    std::size_t max_length;      // characters kept of one logical line
    bool last_line_needs_end;    // a last line without a line end is not read
};

std::vector<std::string> split_logical_lines(std::string_view text, const LogicalLineRules& rules);

} // namespace ordano::config
