// Reading a help topic as the desktop's help window does, and the table of
// every topic number with its title.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "winsys/win16_types.h"

namespace ordano::testing {

struct HelpTopic {
    std::string text;                 // up to the first backslash, zero byte or 0x14
    bool ends_with_backslash = false; // what stopped the reading
};

// Empty when the library has no topic of that number.
std::optional<HelpTopic> read_help_topic(HINSTANCE library, int id);

// The 65 topics: number and title, blanks and full stops as they stand.
extern const std::vector<std::pair<int, std::string>> kHelpTopics;

} // namespace ordano::testing
