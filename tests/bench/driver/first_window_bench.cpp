// Time from starting `win --headless` to the first painted window: a fresh
// machine, a script that starts the clock and waits until it has painted,
// then ends the session. Whole process runs, median of several.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times the command through the shell, so the shell's own start is included. A non-zero status
// ends the whole program, which keeps a failed run out of the median.
double run_ms(const std::string& command) {
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    if (status != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / "ordano-first-window-bench";
    // The directory name is fixed, so whatever an earlier run left is cleared first.
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string win = WIN_PROGRAM;
    const fs::path machine = work / "machine";
    // Creating the machine happens once and its time is ignored. All later runs, with either
    // script, use this one machine directory.
    run_ms(win + " --new-machine " + machine.string() + " > /dev/null");
    {
        // The braces close the stream, and so write the script out, before any win process opens
        // it.
        std::ofstream script(work / "first.txt");
        script << "start CLOCK.EXE\nwait-idle\nexpect-window Clock\nquit\n";
    }
    {
        std::ofstream script(work / "none.txt");
        script << "quit\n";
    }

    constexpr int kRuns = 9;
    std::vector<double> first, boot_only;
    // The two kinds of run alternate, so a slow spell on the host falls on both series and not on
    // one alone.
    for (int i = 0; i < kRuns; ++i) {
        first.push_back(run_ms(win + " --headless --machine " + machine.string() + " --script " +
                               (work / "first.txt").string() + " > /dev/null"));
        boot_only.push_back(run_ms(win + " --headless --machine " + machine.string() + " --script " +
                                   (work / "none.txt").string() + " > /dev/null"));
    }
    // Sorting puts the median in the middle: with nine runs, index 9 / 2 = 4 is the fifth value,
    // with four on either side. An even kRuns would pick the upper of the two middle values.
    std::sort(first.begin(), first.end());
    std::sort(boot_only.begin(), boot_only.end());

    utsname host{};
    uname(&host);
    std::printf("machine: %s %s, %u cores; build: %s\n", host.sysname, host.machine,
                std::thread::hardware_concurrency(), ORDANO_BUILD_TYPE);
    std::printf("win start to the clock painted, headless   %8.1f ms (median of %d)\n",
                first[kRuns / 2], kRuns);
    // The difference between this line and the one above is roughly the cost of starting the clock
    // and painting it.
    std::printf("baseline: win start to end with no window  %8.1f ms (median of %d)\n",
                boot_only[kRuns / 2], kRuns);
    fs::remove_all(work);
    return 0;
}
