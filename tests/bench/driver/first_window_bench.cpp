// Time from starting `win --headless` to the first painted window: a fresh
// machine, a script that starts the clock and waits until it has painted,
// then ends the session; beside a session that starts and ends with no
// window. Whole process runs, the best of several.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <thread>

#include "tests/bench/support/bench_timing.h"

namespace fs = std::filesystem;

namespace {

void run(const std::string& command) {
    if (int status = std::system(command.c_str()); status != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
        std::exit(1);
    }
}

} // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / "ordano-first-window-bench";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string win = WIN_PROGRAM;
    const fs::path machine = work / "machine";
    run(win + " --new-machine " + machine.string() + " > /dev/null");
    {
        std::ofstream script(work / "first.txt");
        script << "start CLOCK.EXE\nwait-idle\nexpect-window Clock\nquit\n";
    }
    {
        std::ofstream script(work / "none.txt");
        script << "quit\n";
    }

    utsname host{};
    uname(&host);
    std::printf("machine: %s %s, %u cores; build: %s\n", host.sysname, host.machine,
                std::thread::hardware_concurrency(), ORDANO_BUILD_TYPE);
    const std::string session = win + " --headless --machine " + machine.string() + " --script ";
    constexpr int kRuns = 9;
    ordano::bench::compare(
        "win start to the clock painted, headless", [&] { run(session + (work / "first.txt").string() + " > /dev/null"); },
        "win start to end with no window", [&] { run(session + (work / "none.txt").string() + " > /dev/null"); }, 0, 0,
        kRuns);
    fs::remove_all(work);
    return 0;
}
