// Figures for the hot paths: locking an item record around each access,
// allocating and freeing records, and comparing names.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "winsys/base/charset/string_api.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/memory/local_heap.h"
#include "winsys/kernel/memory/memory_api.h"

namespace {

// Builds both heaps and points the context at them, so the API calls find their memory once a
// ScopedTaskContext makes it current. The heaps are members, so the machine has to outlive that
// scope.
struct Machine {
    winsys::memory::LocalHeap local{0x40};
    winsys::memory::GlobalHeap global;
    winsys::kernel::TaskContext context;
    Machine() {
        context.local_heap = &local;
        context.global_heap = &global;
        context.task = 1;
    }
};

void LockUnlockItemRecord(benchmark::State& state) {
    Machine machine;
    winsys::kernel::ScopedTaskContext scope(machine.context);
    std::vector<HLOCAL> items;
    for (int i = 0; i < 500; ++i) items.push_back(LocalAlloc(LHND, 93));
    std::size_t next = 0;
    for (auto _ : state) {
        // The index runs round the 500 items, so successive rounds touch different records rather
        // than one block.
        HLOCAL h = items[next++ % items.size()];
        auto* record = static_cast<char*>(LocalLock(h));
        benchmark::DoNotOptimize(record[0]);
        LocalUnlock(h);
    }
}
BENCHMARK(LockUnlockItemRecord);

void AllocFreeGlobalReference(benchmark::State& state) {
    Machine machine;
    winsys::kernel::ScopedTaskContext scope(machine.context);
    for (auto _ : state) {
        HGLOBAL h = GlobalAlloc(GHND | GMEM_SHARE, 141);
        benchmark::DoNotOptimize(h);
        GlobalFree(h);
    }
}
BENCHMARK(AllocFreeGlobalReference);

void CompareNamesIgnoringCase(benchmark::State& state) {
    // The literals are split because f and F are hex digits and would be read as part of the
    // escapes. Apart from case the names differ in the last digit, 3 against 4, so the comparison
    // has to go to the end.
    std::string a = "Gesch\xE4" "ftsbericht 1993", b = "GESCH\xC4" "FTSBERICHT 1994";
    for (auto _ : state) benchmark::DoNotOptimize(lstrcmpi(a.c_str(), b.c_str()));
}
BENCHMARK(CompareNamesIgnoringCase);

void FormatMessage(benchmark::State& state) {
    char buffer[1024];
    // Writes c42.TXT: 123456, with LONG matching the size %ld reads.
    for (auto _ : state) benchmark::DoNotOptimize(wsprintf(buffer, "c%d%s: %ld", 42, ".TXT", LONG{123456}));
}
BENCHMARK(FormatMessage);

} // namespace

BENCHMARK_MAIN();
