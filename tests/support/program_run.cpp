/*
 * Runs a shell command through a pipe, collecting its output until end of file before reaping it
 * for the exit status.
 */
#include "tests/support/program_run.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace ordano::testing {

ProgramRun run_program(const std::string& command_line) {
    ProgramRun run;
    FILE* pipe = popen((command_line + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace ordano::testing
