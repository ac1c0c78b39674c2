// Why a program did not start, in words, from the code below 32 that
// WinExec gives: "NOSUCH.EXE was not found" rather than "error 2".
#pragma once

#include <string>
#include <string_view>

#include "winsys/win16_types.h"

namespace winsys::host {

// The program file a command line names as WinExec looks for it: its first
// word, upper case, with .EXE added when it has no extension.
std::string program_file_of(std::string_view command_line);

// One sentence naming the program: "NOSUCH.EXE was not found".
std::string start_failure_text(std::string_view command_line, UINT code);

} // namespace winsys::host
