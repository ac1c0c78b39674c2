// Time from starting `win --headless` on the demo machine with 100 stored
// items on the desktop to the first painted desktop, beside a bare boot of a
// machine without the system plus reading those 100 headers by POSIX calls.
// Whole process runs, the best of several.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

#include "tests/bench/support/bench_timing.h"

namespace fs = std::filesystem;

namespace {

void run(const std::string& command) {
    if (int status = std::system(command.c_str()); status != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
        std::exit(1);
    }
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

long read_headers(const fs::path& desktop) {
    long bytes = 0;
    char buffer[512];
    for (const auto& entry : fs::directory_iterator(desktop)) {
        if (entry.path().extension() != ".HDR") continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY);
        if (fd < 0) continue;
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes += n;
        ::close(fd);
    }
    return bytes;
}

} // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / "ordano-desktop-start-bench";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string win = WIN_PROGRAM;
    const fs::path demo = work / "demo";
    const fs::path bare = work / "bare";
    run(win + " --new-machine " + demo.string() + " --with-system > /dev/null");
    run(std::string(DEMO_PROGRAM) + " " + demo.string());
    run(win + " --new-machine " + bare.string() + " > /dev/null");
    const fs::path desktop = demo / "drive_c" / "USERS" / "DEMO" / "DESKTOP";
    for (int n = 0; n < 99; ++n) {
        char base[9];
        std::snprintf(base, sizeof base, "B%03d", n);
        write(desktop / (std::string(base) + ".HDR"), std::string("obj_name=Item ") + base +
                                                          ":\r\ndoc_type=48:\r\ntype_id=TEXT:\r\nicon_id=41:\r\ncontents=" +
                                                          base + ".TXT:\r\n");
        write(desktop / (std::string(base) + ".TXT"), "x");
    }
    write(work / "first.txt", "wait-idle\nexpect-window \"KESTRAND DESKTOP\"\nquit\n");
    write(work / "none.txt", "quit\n");

    utsname host{};
    uname(&host);
    std::printf("machine: %s %s, %u cores; build: %s\n", host.sysname, host.machine,
                std::thread::hardware_concurrency(), ORDANO_BUILD_TYPE);
    constexpr int kRuns = 7;
    ordano::bench::compare(
        "win start to the desktop of 100 stored items painted",
        [&] { run(win + " --headless --machine " + demo.string() + " --script " + (work / "first.txt").string() + " > /dev/null"); },
        "bare boot and reading the 100 headers by POSIX calls",
        [&] {
            run(win + " --headless --machine " + bare.string() + " --script " + (work / "none.txt").string() + " > /dev/null");
            ordano::bench::keep(read_headers(desktop));
        },
        0, 2.0, kRuns);
    fs::remove_all(work);
    return 0;
}
