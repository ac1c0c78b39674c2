// Figures for the hot paths: locking an item record around each access,
// allocating and freeing records, comparing names and formatting; each beside
// the plain C++ or C library way of doing the same.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/bench/support/bench_timing.h"
#include "winsys/base/charset/string_api.h"
#include "winsys/base/context/task_context.h"
#include "winsys/kernel/memory/global_heap.h"
#include "winsys/kernel/memory/local_heap.h"
#include "winsys/kernel/memory/memory_api.h"

namespace {

// Each operation and its baseline run as a loop of this many calls, and the same count goes to
// compare, which turns the totals into a cost per call. The heaps are reached through the task
// context, so the scope is set up before the first allocation.
constexpr long kCalls = 2'000'000;

template <typename Body>
auto repeated(Body body) {
    // The body is copied into the loop, but what it captured by reference is not: those locals
    // must outlive the comparison.
    return [body] {
        for (long i = 0; i < kCalls; ++i) body(i);
    };
}

} // namespace

int main() {
    winsys::memory::LocalHeap local{0x40};
    winsys::memory::GlobalHeap global;
    winsys::kernel::TaskContext context;
    context.local_heap = &local;
    context.global_heap = &global;
    context.task = 1;
    winsys::kernel::ScopedTaskContext scope(context);

    std::vector<HLOCAL> items;
    std::vector<std::unique_ptr<char[]>> plain_items;
    for (int i = 0; i < 500; ++i) {
        // LHND gives zeroed, movable memory, so the handle must be locked to get a pointer.
        // make_unique zeroes its array too.
        items.push_back(LocalAlloc(LHND, 93));
        plain_items.push_back(std::make_unique<char[]>(93));
    }
    ordano::bench::compare(
        "LocalLock + LocalUnlock of an item record", repeated([&](long i) {
            HLOCAL h = items[static_cast<std::size_t>(i) % items.size()];
            // The pointer is good only while the lock is held, so the read comes before
            // LocalUnlock.
            auto* record = static_cast<char*>(LocalLock(h));
            ordano::bench::keep(record[0]);
            LocalUnlock(h);
        }),
        "a pointer from a vector", repeated([&](long i) {
            ordano::bench::keep(plain_items[static_cast<std::size_t>(i) % plain_items.size()][0]);
        }),
        kCalls);

    ordano::bench::compare(
        "GlobalAlloc + GlobalFree of 141 bytes", repeated([](long) {
            // GHND asks for zeroed memory, hence calloc as the baseline.
            HGLOBAL h = GlobalAlloc(GHND | GMEM_SHARE, 141);
            ordano::bench::keep(h);
            GlobalFree(h);
        }),
        "calloc + free", repeated([](long) {
            void* p = std::calloc(1, 141);
            // Without this use the compiler could drop the calloc and free pair altogether.
            ordano::bench::keep(p);
            std::free(p);
        }),
        kCalls);

    // The literals are split because the f after the escape would be read as another hex digit.
    // Apart from case, the names differ only in their last digit.
    const std::string a = "Gesch\xE4" "ftsbericht 1993", b = "GESCH\xC4" "FTSBERICHT 1994";
    ordano::bench::compare(
        "lstrcmpi of two names", repeated([&](long) { ordano::bench::keep(lstrcmpi(a.c_str(), b.c_str())); }), "strcasecmp",
        repeated([&](long) { ordano::bench::keep(::strcasecmp(a.c_str(), b.c_str())); }), kCalls);

    char buffer[1024];
    ordano::bench::compare(
        "wsprintf of a message", repeated([&](long) { ordano::bench::keep(wsprintf(buffer, "c%d%s: %ld", 42, ".TXT", LONG{123456})); }),
        "snprintf", repeated([&](long) { ordano::bench::keep(std::snprintf(buffer, sizeof buffer, "c%d%s: %ld", 42, ".TXT", 123456L)); }),
        kCalls);
    return 0;
}
