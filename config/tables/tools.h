// The tools of section [TOOLS], and the run entry switch that offers a free
// "Run..." entry in the Tools menu.
#pragma once

#include <string>
#include <vector>

#include "config/tables/config_table.h"
#include "config/tables/services.h"

namespace ordano::config {

struct Tool {
    std::string command;
    std::string description;
    char application_type = 'U';

    const std::string& key() const { return description; }
    bool operator==(const Tool&) const = default;
};

struct ToolsSection {
    std::vector<Tool> tools;
    BOOL run_entry = TRUE;
};

// A line with a command is a tool; a line without one may switch the run
// entry off ("runentry=n").
ToolsSection parse_tools(const std::vector<std::string>& lines, ApplicationTypeOf type_of);
std::string format_tools(const std::vector<Tool>* tools, BOOL run_entry);

TableRules<Tool> tool_rules();

} // namespace ordano::config
