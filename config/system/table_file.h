// Reading a system-table file: CR LF lines with backslash continuation, a
// last line without a line end unread. A logical line holds up to 4096 bytes:
// room for the longest record the writer makes (every double quote of a value
// doubled), which a tighter limit would cut short.
// A line that is exactly a list's section header switches the current list;
// a line starting with a letter, a digit or "-" is a record of the current
// list; everything else is ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/win16_types.h"

namespace ordano::config {

constexpr std::size_t kMaxRecordLine = 4096;

struct ListedLine {
    INT list;
    std::string line;
};

// `default_list` is the list of a file's lines before any header.
std::vector<ListedLine> record_lines(std::string_view file_bytes, std::optional<INT> default_list);

} // namespace ordano::config
