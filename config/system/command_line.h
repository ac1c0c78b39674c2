// The switches that may begin a tool's or service's command line, the
// program part of a command, and the extensions of runnable programs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace ordano::config {

enum SwitchCode : INT {
    kNoSwitch = 0,
    kUnknownSwitch = 1,   // message 471
    kPrintSwitch = 2,     // "/ps ": the command names no program to check
    kRunOrActivate = 3,   // "/ra "
    kFullScreen = 4,      // "/fs ", only under the Windows libraries for OS/2
};

struct SwitchCheck {
    SwitchCode code;
    std::size_t rest; // where the command after the switch and its blanks begins
};

SwitchCheck check_switches(std::string_view command_line, bool os2_mode);
// After any switch, up to the first blank.
std::string_view command_program(std::string_view command_line, bool os2_mode);
bool is_runnable_extension(std::string_view extension, bool os2_mode);

} // namespace ordano::config
