// Runs one of the build's programs as a user would from a shell, and keeps
// what it printed (standard output and error together) and its exit status.
#pragma once

#include <string>

namespace ordano::testing {

struct ProgramRun {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string output;
};

// `command_line` goes to /bin/sh as it is: quote the test's own paths.
ProgramRun run_program(const std::string& command_line);

} // namespace ordano::testing
