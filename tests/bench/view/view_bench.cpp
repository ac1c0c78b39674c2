// VIEWHOST on a 100 MB text file: opening it to the first painted page and
// Ctrl+End to the last, beside `wc -l` on the same file; Find of a text at
// its end beside `grep -c`; and the memory the machine's process grew by.
#include "tests/bench/support/bench_timing.h"
#include "tests/scenarios/viewhost/viewhost_machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace ordano;

// Sets where the numbered lines stop, not the exact size: big_text adds whole lines until this is
// reached, then the closing one, so the file ends slightly past it.
constexpr std::size_t kFileBytes = 100u * 1024 * 1024;
// None of the numbered lines contains this text, so Find and grep both have to go through the
// whole file to reach their one match.
constexpr char kLastText[] = "the very last line";

std::string big_text() {
    std::string text;
    text.reserve(kFileBytes + 64);
    for (long n = 1; text.size() < kFileBytes; ++n)
        text += "Line " + std::to_string(n) + " of a long text file, shown a page at a time\r\n";
    text += std::string(kLastText) + "\r\n";
    return text;
}

// The process's peak resident memory in kB since the last reset.
long peak_kb() {
    std::ifstream status("/proc/self/status");
    // Matches "VmHWM:" at the start of a line only. The + 6 skips that label, and atol passes over
    // the blanks and stops before "kB".
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void reset_peak() {
    // On Linux, writing 5 here lowers the peak to the current resident size. The temporary stream
    // is flushed and closed at the end of the statement, so the reset is done on return.
    std::ofstream("/proc/self/clear_refs") << "5";
}

long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

bool run_quietly(const std::string& command) {
    return std::system((command + " > /dev/null").c_str()) == 0;
}

} // namespace

int main() {
    scenarios::ViewhostMachine m;
    m.write_file("BIG.TXT", big_text());
    const std::string host = (m.machine().folder() / "drive_c" / "BIG.TXT").string();
    run_quietly("cat '" + host + "'"); // the file in the host's cache for both sides

    // Start values above any real time, so the first round always replaces them and the smallest
    // of the rounds remains.
    double open_ms = 1e300, end_ms = 1e300, wc_ms = 1e300, find_ms = 1e300, grep_ms = 1e300;
    long grown_kb = 0;
    for (int round = 0; round < bench::kBestOf; ++round) {
        // The baseline is read before the viewer starts, so the growth covers opening, paging and
        // searching.
        const long before = resident_kb();
        reset_peak();
        open_ms = std::min(open_ms, bench::ms_of([&] {
                               if (const auto started =
                                       m.driver().start("C:\\ORDANO\\VIEWHOST.EXE C:\\BIG.TXT");
                                   !started.ok()) {
                                   std::fprintf(stderr, "%s\n", started.error().c_str());
                                   std::abort();
                               }
                           }));
        if (m.viewers().empty()) {
            std::fprintf(stderr, "no viewer: %s\n", m.box_text().c_str());
            std::abort();
        }
        end_ms = std::min(end_ms, bench::ms_of([&] {
                              if (const auto done = m.driver().key("ctrl+end"); !done.ok()) {
                                  std::fprintf(stderr, "%s / %s / %s\n", done.error().c_str(),
                                               m.status().c_str(), m.box_text().c_str());
                                  std::abort();
                              }
                          }));
        wc_ms = std::min(wc_ms, bench::ms_of([&] { run_quietly("wc -l '" + host + "'"); }));
        // Untimed preparation: the search must start from the top to cross the whole file. The
        // braced list runs all three steps in order before the loop looks at the first result.
        for (const auto& step :
             {m.driver().key("ctrl+home"), m.driver().menu("BIG.TXT", {"Search", "Find..."}),
              m.driver().type(kLastText)}) {
            if (!step.ok()) {
                std::fprintf(stderr, "%s\n", step.error().c_str());
                std::abort();
            }
        }
        find_ms = std::min(find_ms, bench::ms_of([&] {
                               if (!m.driver().press("Find Next").ok()) std::abort();
                           }));
        grep_ms =
            std::min(grep_ms, bench::ms_of([&] {
                         run_quietly(std::string("grep -c '") + kLastText + "' '" + host + "'");
                     }));
        // A quick Find that found nothing must not count as a good time: the status has to show a
        // "-" and no box text may be left.
        if (m.status("BIG.TXT").find("-") == std::string::npos || !m.box_text().empty())
            std::abort();
        // Memory keeps the worst round where the times keep the best. wc and grep run as child
        // processes, so their memory is not in this figure.
        grown_kb = std::max(grown_kb, peak_kb() - before);
        // Closes the file so that the next round opens it afresh; the chain stops at the first
        // step that fails.
        if (!m.driver().key("escape").ok() || !m.driver().menu("BIG.TXT", {"File", "Close"}).ok() ||
            !m.driver().advance(1000).ok())
            std::abort();
    }
    bench::report({"VIEWHOST opens 100 MB of text, first page painted", open_ms},
                  {"wc -l on it", wc_ms});
    // The sum of two separate minima, which may come from different rounds.
    bench::report({"... and Ctrl+End to the last page", open_ms + end_ms}, {"wc -l on it", wc_ms},
                  0, 2.0);
    bench::report({"Find of the text on its last line", find_ms}, {"grep -c of it", grep_ms}, 0,
                  3.0);
    std::printf("%-58s %10ld kB   (the file is %zu kB; the index holds 4 bytes a line)\n",
                "peak memory the machine grew by while showing it", grown_kb, kFileBytes / 1024);
    return 0;
}
