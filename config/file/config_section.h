// Reading one section of the configuration file, and writing a section out
// with the writer's rules: items joined by ":", quoted when needed, lines
// wrapped before column 79 with a backslash, CR LF line ends.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "winsys/base/context/result.h"
#include "winsys/win16_types.h"

namespace ordano::config {

// The logical lines of the first section `name` of the user's configuration
// file (comments included); none when it has no such section. Errors of
// open_config_file, and 362 when a read fails.
winsys::Result<std::vector<std::string>, WORD> read_section(std::string_view user,
                                                            std::string_view name);

struct Item {
    std::string_view key; // with its "="
    std::string_view value;
};

// "[NAME]" CR LF.
std::string section_header(std::string_view name);
// One logical line of items, as physical lines each ended by CR LF.
std::string format_line(std::initializer_list<Item> items);

// Writes `text` to the file at `path` in binary mode, created empty or
// appended to, one write per physical line: 362 when it cannot be opened,
// 365 when a write or the close fails.
winsys::Status<WORD> write_section(const std::string& path, bool create, std::string_view text);

} // namespace ordano::config
