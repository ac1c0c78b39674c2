/*
 * Finds a key by walking the line from colon to colon, then extracts the value behind it. Keys are
 * compared exactly, including case.
 */
#include "config/system/pair_lookup.h"

namespace ordano::config {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::size_t skip_blanks(std::string_view line, std::size_t position) {
    while (position < line.size() && is_blank(line[position])) ++position;
    return position;
}

std::string value_at(std::string_view line, std::size_t position, std::size_t max_length) {
    position = skip_blanks(line, position);
    std::string_view value;
    if (position < line.size() && line[position] == '"') {
        std::size_t start = position + 1;
        std::size_t end = start;
        // A quote not followed by a colon or the line's end belongs to the value: "a"b":x gives
        // a"b. The loop's increment steps past such a quote before the next find.
        for (;; ++end) {
            end = line.find('"', end);
            if (end == std::string_view::npos) { // unterminated: the rest of the line
                end = line.size();
                break;
            }
            if (end + 1 == line.size() || line[end + 1] == ':') break;
        }
        value = line.substr(start, end - start);
    } else {
        std::size_t end = line.find(':', position);
        value = line.substr(position, end == std::string_view::npos ? line.npos : end - position);
    }
    return std::string(value.substr(0, max_length));
}

} // namespace

std::string pair_value(std::string_view line, std::string_view key, std::size_t max_length) {
    std::size_t item_start = 0;
    for (;;) {
        // For the key "id=" in "name=Ann: id=5", the first item fails, the search resumes after
        // the colon, the blank is skipped and the value is "5".
        std::size_t position = skip_blanks(line, item_start);
        if (line.substr(position, key.size()) == key) return value_at(line, position + key.size(), max_length);
        // An occurrence counts only at the start of an item.
        std::size_t colon = line.find(':', item_start);
        if (colon == std::string_view::npos) return {};
        item_start = colon + 1;
    }
}

} // namespace ordano::config
