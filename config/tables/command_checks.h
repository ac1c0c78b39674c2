// What the tool and service tables ask of a command line: whether it may be
// stored, its program part, and its program's application type.
#pragma once

#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

// 0 when the command may be stored, else 402: an unknown switch, or a
// malformed program path (not checked after the print switch).
WORD check_command(std::string_view command);
// The program part of the command (after any switch, up to the first blank).
std::string program_of(std::string_view command);
// The application type of the command's program, 'U' when it cannot be told.
char application_type_of(std::string_view command);

} // namespace ordano::config
