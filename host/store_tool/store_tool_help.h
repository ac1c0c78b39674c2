// What `ordano-store --help`, `ordano-store COMMAND --help` and
// ordano-store(1) say: one text for all three.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "winsys/host/help_text.h"

namespace ordano::store_tool {

// The whole tool: its options and every command.
winsys::host::HelpText store_tool_help();

// One command's help; empty for a name that is no command.
std::optional<winsys::host::HelpText> command_help(std::string_view command);

// The commands' names, in the order the help gives them.
const std::vector<std::string>& command_names();

} // namespace ordano::store_tool
