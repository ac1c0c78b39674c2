/*
 * Cuts a text into physical lines at each LF and collects them in one buffer until a line without
 * a closing backslash completes the logical line. The rules decide how much of it is kept and
 * whether an unfinished last line counts.
 */
#include "config/system/logical_lines.h"

namespace ordano::config {

std::vector<std::string> split_logical_lines(std::string_view text, const LogicalLineRules& rules) {
    std::vector<std::string> lines;
    std::string line;
    bool overflowed = false;
    // With a limit of 5, "ab\", "cdef\" and "gh" give "abcde": the second part is cut and the
    // third dropped.
    auto append = [&](std::string_view part) {
        std::size_t room = rules.max_length - line.size();
        if (part.size() > room) overflowed = true;
        line.append(part.substr(0, room));
    };

    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            if (!rules.last_line_needs_end) {
                append(text.substr(position));
                lines.push_back(std::move(line));
            }
            return lines;
        }
        std::string_view physical = text.substr(position, end - position);
        // The CR goes first, so that a backslash before CR LF is still seen as the last character.
        if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
        position = end + 1;
        bool continues = !physical.empty() && physical.back() == '\\';
        if (continues) physical.remove_suffix(1);
        if (!overflowed) append(physical);
        if (continues) continue;
        lines.push_back(std::move(line));
        line.clear();
        overflowed = false;
    }
    // A continuation that reaches the end of the text ends the line there.
    if (!line.empty() && !rules.last_line_needs_end) lines.push_back(std::move(line));
    return lines;
}

} // namespace ordano::config
