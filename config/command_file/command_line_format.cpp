/*
 * Turns an item into one line of seven fields, each ended by a colon, and takes such a line apart
 * again. Both directions cut text at the same table of limits, so a text within its limit comes
 * back as it was written. The formatter refuses text that the parser could not separate, while the
 * parser refuses nothing and reports how many fields it found. No state is kept between calls.
 */
#include "config/command_file/command_line_format.h"

#include <array>

#include "config/file/config_syntax.h"

namespace ordano::config {

namespace {

// Indexed by field position. Entries 0 and 5 are used only in parsing, as the formatter writes
// both numbers uncut; they leave room for "-32768" and "-2147483648".
constexpr std::array<std::size_t, kCommandFileFields> kFieldLimits = {6, 14, 24, 12, 66, 11, 24};

// The parser knows no escape for a quote: OFF"ER as a name would come back as OFF, with ER" taken
// for the DOS name and the later fields moved on by one.
bool can_quote(std::string_view value) { return value.find_first_of("\"\r\n") == std::string_view::npos; }

void quoted(std::string& line, std::string_view value, std::size_t limit) {
    line += '"';
    line += cut(value, limit);
    line += "\":";
}

} // namespace

std::optional<std::string> format_command_line(const CommandFileItem& item) {
    for (std::string_view text : {std::string_view(item.type_id), std::string_view(item.name),
                                  std::string_view(item.dos_name), std::string_view(item.directory),
                                  std::string_view(item.extra)})
        if (!can_quote(text)) return std::nullopt;
    std::string line = std::to_string(item.doc_type) + ':';
    quoted(line, item.type_id, kFieldLimits[1]);
    quoted(line, item.name, kFieldLimits[2]);
    quoted(line, item.dos_name, kFieldLimits[3]);
    quoted(line, item.directory, kFieldLimits[4]);
    line += std::to_string(item.location_id) + ':';
    quoted(line, item.extra, kFieldLimits[6]);
    line += "\r\n";
    return line;
}

ParsedCommandLine parse_command_line(std::string_view line) {
    ParsedCommandLine parsed;
    std::size_t at = 0;
    for (int field = 0; field < kCommandFileFields; ++field) {
        std::string_view value;
        bool line_ended = false;
        // Only a quoted field may contain a colon, as the directory C:\USERS does; a bare field
        // ends at the first one.
        if (at < line.size() && line[at] == '"') {
            std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                value = line.substr(at + 1);
                line_ended = true;
            } else {
                value = line.substr(at + 1, close - at - 1);
                at = close + 1;
                if (at < line.size() && line[at] == ':') ++at;
                // A line that stops after a quoted field's colon has no further field:
                // 48:"LETTER": gives fields = 2. After a bare field the loop goes round once more,
                // so 48: also gives 2, the second one empty.
                line_ended = at >= line.size();
            }
        } else {
            std::size_t colon = line.find(':', std::min(at, line.size()));
            if (colon == std::string_view::npos) {
                value = line.substr(std::min(at, line.size()));
                line_ended = true;
            } else {
                value = line.substr(at, colon - at);
                at = colon + 1;
            }
        }
        value = cut(value, kFieldLimits[static_cast<std::size_t>(field)]);
        CommandFileItem& item = parsed.item;
        switch (field) {
        case 0: item.doc_type = decimal_int(value); break;
        case 1: item.type_id = value; break;
        case 2: item.name = value; break;
        case 3: item.dos_name = value; break;
        case 4: item.directory = value; break;
        case 5: item.location_id = decimal_long(value); break;
        case 6: item.extra = value; break;
        }
        parsed.fields = field + 1;
        if (line_ended) break;
    }
    return parsed;
}

} // namespace ordano::config
