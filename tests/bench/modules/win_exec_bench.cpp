// WinExec of a compiled-in program up to its end (started, woken once, run
// to the end), beside starting a bare task that does the same through the
// scheduler: what the module loader and the launcher add to a task start.
// Usage: win_exec_bench [starts]
#include "tests/winsys/kernel/programs/program_machine.h"
#include "winsys/kernel/programs/program_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/bench/support/bench_timing.h"

namespace {

void win_exec(ordano::testing::ProgramMachine& machine, long starts) {
    for (long i = 0; i < starts; ++i) {
        const UINT instance = WinExec("TESTAPP.EXE bench", SW_SHOWNORMAL);
        if (instance < 32) {
            std::fprintf(stderr, "WinExec failed with %u\n", instance);
            std::exit(1);
        }
        const auto* running = machine.modules->find(static_cast<HINSTANCE>(instance));
        machine.scheduler->wake(running->task);
        machine.scheduler->run_until_idle();
        machine.journal.clear();
    }
}

void bare_tasks(ordano::testing::ProgramMachine& machine, long starts) {
    for (long i = 0; i < starts; ++i) {
        winsys::kernel::TaskSpec start;
        start.name = "bare";
        start.entry = [&machine](winsys::kernel::Task&) {
            machine.scheduler->wait_until_woken();
            return 0;
        };
        auto started = machine.scheduler->start(std::move(start));
        if (!started.ok()) {
            std::fputs("win_exec_bench: could not start a task\n", stderr);
            std::exit(1);
        }
        machine.scheduler->wake(started.value());
        machine.scheduler->run_until_idle();
    }
}

} // namespace

int main(int argc, char** argv) {
    const long starts = argc > 1 ? std::atol(argv[1]) : 2000;
    ordano::testing::ProgramMachine machine;
    machine.put_stub("WINDOWS/TESTAPP.EXE", "TESTAPP", winsys::modules::ModuleKind::program);
    win_exec(machine, std::min(starts, 100L)); // warm up
    ordano::bench::compare("WinExec of a program, started to its end", [&] { win_exec(machine, starts); },
                           "a bare task started to its end", [&] { bare_tasks(machine, starts); }, starts);
    return 0;
}
