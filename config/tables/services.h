// The services of section [SERVERS]: programs the desktop starts on the
// selected items, some of them with a command file.
#pragma once

#include <string>
#include <vector>

#include "config/tables/config_table.h"

namespace ordano::config {

constexpr std::size_t kServiceNameRead = 24;   // as read from the file
constexpr std::size_t kServiceNameRoom = 40;   // as stored by ADD and CHANGE
constexpr std::size_t kCommandLength = 200;

struct Service {
    std::string name;
    std::string command;
    INT icon = 0;
    BOOL needs_connection = FALSE;
    BOOL needs_command_file = FALSE;
    char application_type = 'U';

    const std::string& key() const { return name; }
    bool operator==(const Service&) const = default;
};

using ApplicationTypeOf = char (*)(std::string_view command);

// The services of the section's lines; a line without a command is none.
// `type_of` names the type of a service whose line gives none.
std::vector<Service> parse_services(const std::vector<std::string>& lines, ApplicationTypeOf type_of);
std::string format_services(const std::vector<Service>* services);

TableRules<Service> service_rules();

} // namespace ordano::config
