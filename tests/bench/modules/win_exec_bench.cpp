// WinExec of a compiled-in program up to the new task's first wait for a
// message, in microseconds per start; and the round trip including the
// program's end. Usage: win_exec_bench [starts] [repeats]
#include "tests/winsys/kernel/programs/program_machine.h"
#include "winsys/kernel/programs/program_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
    double start_us;    // WinExec until it returned
    double lifetime_us; // start, wake, run to the end
};

Figure measure(ordano::testing::ProgramMachine& machine, long starts) {
    double in_win_exec = 0;
    const auto begin = Clock::now();
    for (long i = 0; i < starts; ++i) {
        const auto before = Clock::now();
        const UINT instance = WinExec("TESTAPP.EXE bench", SW_SHOWNORMAL);
        in_win_exec += std::chrono::duration<double, std::micro>(Clock::now() - before).count();
        if (instance < 32) {
            std::fprintf(stderr, "WinExec failed with %u\n", instance);
            std::exit(1);
        }
        const auto* running = machine.modules->find(static_cast<HINSTANCE>(instance));
        machine.scheduler->wake(running->task);
        machine.scheduler->run_until_idle();
        machine.journal.clear();
    }
    const double total = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    return {in_win_exec / static_cast<double>(starts), total / static_cast<double>(starts)};
}

} // namespace

int main(int argc, char** argv) {
    const long starts = argc > 1 ? std::atol(argv[1]) : 2000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    ordano::testing::ProgramMachine machine;
    machine.put_stub("WINDOWS/TESTAPP.EXE", "TESTAPP", winsys::modules::ModuleKind::program);
    measure(machine, std::min(starts, 100L)); // warm up
    std::vector<Figure> figures;
    for (int r = 0; r < repeats; ++r) figures.push_back(measure(machine, starts));
    std::sort(figures.begin(), figures.end(),
              [](const Figure& a, const Figure& b) { return a.start_us < b.start_us; });
    const Figure& median = figures[figures.size() / 2];
    std::printf("win_exec_to_first_wait_us %.1f (median of %d x %ld starts)\n", median.start_us, repeats, starts);
    std::printf("win_exec_start_to_end_us %.1f\n", median.lifetime_us);
    return 0;
}
