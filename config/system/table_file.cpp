/*
 * Turns the bytes of a table file into record lines tagged with their list. Each logical line
 * either switches the current list, is taken as a record of it, or is dropped.
 */
#include "config/system/table_file.h"

#include "config/system/list_layout.h"
#include "config/system/logical_lines.h"

namespace ordano::config {

namespace {

constexpr LogicalLineRules kTableLineRules{.max_length = kMaxRecordLine, .last_line_needs_end = true};

// "-" is accepted because record_line puts -3 in front of records without a type key.
bool starts_record(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

std::vector<ListedLine> record_lines(std::string_view file_bytes, std::optional<INT> default_list) {
    std::vector<ListedLine> records;
    std::optional<INT> current = default_list;
    for (std::string& line : split_logical_lines(file_bytes, kTableLineRules)) {
        if (line.empty()) continue;
        if (auto section = list_of_section(line)) {
            current = section;
        } else if (current && starts_record(line[0])) {
            records.push_back({*current, std::move(line)});
        }
    }
    return records;
}

} // namespace ordano::config
