// One line of the command file that hands the selected items to a service:
//   48:"LETTER":"Offer":"OFFER.DOC":"C:\USERS\DATA":65808:"":
// the type key's number, its type_id, the name, the DOS name, the directory,
// the location id and an extra text, each followed by ":".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/object_reference.h"
#include "winsys/win16_types.h"

namespace ordano::config {

constexpr int kCommandFileFields = 7;

struct CommandFileItem {
    INT doc_type = 0;
    std::string type_id;
    std::string name;
    std::string dos_name;
    std::string directory;
    LONG location_id = 0;
    std::string extra;

    bool operator==(const CommandFileItem&) const = default;
};

// The line with its CR LF; nullopt when a text field holds a double quote
// or a line break, which the reader could not take back apart.
std::optional<std::string> format_command_line(const CommandFileItem& item);

struct ParsedCommandLine {
    CommandFileItem item; // the fields found, each cut at its limit
    int fields = 0;       // how many of the seven were found, in order
};
ParsedCommandLine parse_command_line(std::string_view line);

} // namespace ordano::config
