// The part of a batch file that runs here: each line that names a program
// is one command, run in turn. Comments (REM, ::, labels), ECHO, CLS and
// PAUSE are skipped; a leading @ is dropped. %0-%9 are replaced inside each
// word after the line is split, so an argument never becomes more words or
// another command; %% is a percent sign.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winsys::programs {

// The words of each command line; `parameters` are %0 (the batch file) and
// the arguments %1...
std::vector<std::vector<std::string>> read_batch(std::string_view text,
                                                 std::span<const std::string> parameters);

} // namespace winsys::programs
