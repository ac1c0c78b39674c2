// Bytes a second through a DOS box: a host program writes a large text
// file to its terminal; the box reads it, runs it through the terminal
// screen, repaints and closes when the program ends. Beside it, the same
// program on a bare pseudo-terminal whose output is only read, in the same
// run. Goal: within 3x.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/bench/support/bench_timing.h"
#include "winsys/display/headless_screen.h"
#include "winsys/driver/driver.h"
#include "winsys/kernel/programs/host_process.h"
#include "winsys/kernel/programs/pseudo_terminal.h"
#include "winsys/machine/machine_builder.h"
#include "winsys/windows.h"

namespace fs = std::filesystem;
using namespace winsys;

namespace {

// This is 8,388,608 bytes, the least the text file holds.
constexpr std::size_t kBytes = 8 * 1024 * 1024;

// Each line is 79 letters and a newline, one short of the 80 columns, so no line wraps on the
// terminal. Whole lines are written until kBytes is reached: 104,858 lines of 80 bytes, or
// 8,388,640 bytes.
void write_text(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    std::string line;
    for (int i = 0; line.size() < 79; ++i) line += static_cast<char>('a' + i % 26);
    line += '\n';
    for (std::size_t written = 0; written < kBytes; written += line.size()) out << line;
}

// The bare way: the program on a pseudo-terminal, its output read to the end.
double bare_terminal_ms(const fs::path& program) {
    int error = 0;
    programs::PseudoTerminal terminal = programs::PseudoTerminal::open(25, 80, error);
    if (!terminal.is_open()) return -1;
    // The program is given the slave end as its terminal, while the loop below reads what it
    // writes from the master end.
    programs::HostCommand command{program, {}, program.parent_path(), terminal.slave_path(), {}};
    return ordano::bench::ms_of([&] {
        const programs::SpawnResult started = programs::spawn_host_command(command);
        if (started.pid < 0) return;
        std::array<char, 16 * 1024> buffer;
        std::size_t total = 0;
        for (;;) {
            // Output comes first: as long as poll reports something, the loop goes back to reading
            // and does not ask about the program. Its end is looked for only when poll reports
            // nothing, so output still waiting is not cut off.
            pollfd wait{.fd = terminal.master(), .events = POLLIN, .revents = 0};
            if (::poll(&wait, 1, 100) > 0) {
                const ssize_t got = ::read(terminal.master(), buffer.data(), buffer.size());
                if (got > 0) total += static_cast<std::size_t>(got);
                continue;
            }
            int status = 0;
            // WNOHANG returns 0 while the program still runs, and the loop goes on; once it has
            // ended, this call also reaps it.
            if (::waitpid(started.pid, &status, WNOHANG) == started.pid) break;
        }
        ordano::bench::keep(total);
    });
}

} // namespace

int main() {
    // The process number in the name keeps two runs at once out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dos_box_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    if (auto made = create_machine(folder, {}); !made) {
        std::fprintf(stderr, "%s\n", made.error().c_str());
        return 1;
    }
    const fs::path bin = folder / "drive_c" / "BIN";
    fs::create_directories(bin);
    write_text(bin / "BIG.TXT");
    {
        // A shell script stands in as the program and finds BIG.TXT beside itself through $0. The
        // inner block closes the file before it is run, as Linux refuses to execute a file still
        // open for writing.
        std::ofstream script(bin / "TYPE.EXE");
        script << "#!/bin/sh\nexec cat \"$(dirname \"$0\")/BIG.TXT\"\n";
    }
    fs::permissions(bin / "TYPE.EXE", fs::perms::owner_all, fs::perm_options::add);

    modules::ModuleRegistry registry;
    auto booted = Machine::boot(folder, registry, {.prefer_virtual_clock = true});
    if (!booted) {
        std::fprintf(stderr, "%s\n", booted.error().c_str());
        return 1;
    }
    Machine& machine = **booted;
    display::HeadlessScreen screen;
    {
        driver::Driver driver(machine, screen, {.idle_cap = std::chrono::milliseconds(120000)});
        // WinExec reports errors as values below 32. The window is waited for until it is gone, so
        // the time covers reading, screen, painting and closing, not just the start.
        const auto through_box = [&] {
            const UINT started = WinExec("C:\\BIN\\TYPE.EXE", SW_SHOW);
            if (started < 32) std::abort();
            while (driver.find_window("TYPE.EXE").value_or(0) != 0)
                if (!driver.wait_idle().ok()) std::abort();
        };
        // Starting above any real time lets the first round set both figures. The two are taken in
        // turn, so a slow spell of the host touches both.
        double box_ms = 1e300, bare_ms = 1e300;
        for (int round = 0; round < ordano::bench::kBestOf; ++round) {
            box_ms = std::min(box_ms, ordano::bench::ms_of(through_box));
            bare_ms = std::min(bare_ms, bare_terminal_ms(bin / "TYPE.EXE"));
        }
        ordano::bench::report({"8 MB through a DOS box (read, screen, paint)", box_ms},
                              {"the same on a bare pseudo-terminal", bare_ms}, 0, 3.0);
        // Bytes per millisecond divided by 1,000 are megabytes a second: 100 ms gives about 83.9
        // MB/s.
        std::printf("%-58s %10.1f MB/s   %-40s %10.1f MB/s\n", "DOS box", kBytes / box_ms / 1e3,
                    "bare pseudo-terminal", kBytes / bare_ms / 1e3);
        driver.quit();
    }
    // The driver refers to the machine, so its block ends first; the machine then goes before the
    // folder it was booted from.
    booted->reset();
    fs::remove_all(folder);
    return 0;
}
