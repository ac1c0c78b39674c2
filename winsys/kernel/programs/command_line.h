// Command lines as WinExec and the DOS command interpreter take them apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winsys::programs {

struct ProgramAndArguments {
    std::string program;   // the first word
    std::string arguments; // the rest, leading blanks removed, otherwise as given
};

// The program is the first blank-delimited word (DOS names hold no blanks).
ProgramAndArguments split_program(std::string_view command_line);

// Arguments the way a DOS program's command line is read: blanks and tabs
// separate, double quotes group (and are removed), nothing else is special.
std::vector<std::string> split_dos_arguments(std::string_view text);

} // namespace winsys::programs
