// What VIEWHOST takes from its command line: the first word is the path
// (leading blanks skipped, quotes not recognised), and the title is what
// follows the path's last backslash, at most its last 50 characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordano::viewhost {

inline constexpr std::size_t kTitleLimit = 50;

struct ViewRequest {
    std::string path;
    std::string title;
};

// Empty path when the command line holds no word.
ViewRequest parse_command_line(std::string_view command_line);

} // namespace ordano::viewhost
