// The one way our benchmarks measure and print: every figure is the best of
// a few runs, printed beside a baseline measured the same way in the same
// run (the plain host or library way of doing the same work), with the ratio
// and, where there is one, the goal.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

namespace ordano::bench {

inline constexpr int kBestOf = 3;

// Keeps a value alive, so that a loop computing it is not optimised away.
template <typename T>
inline void keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

// The shortest of `rounds` runs of `run`, in milliseconds.
template <typename Run>
double best_ms(Run&& run, int rounds = kBestOf) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms < best) best = ms;
    }
    return best;
}

// For runs that set up first and time only their own part: `run` returns
// the milliseconds of that part (see ms_of); the shortest of `rounds`.
template <typename Run>
double best_measured(Run&& run, int rounds = kBestOf) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) best = std::min(best, static_cast<double>(run()));
    return best;
}

template <typename Part>
double ms_of(Part&& part) {
    return best_ms(part, 1);
}

struct Timed {
    std::string what;
    double ms = 0;
};

// One line: the figure, its baseline, the ratio, the cost per operation when
// `operations` is given, and the goal (a ratio) when there is one.
inline void report(const Timed& figure, const Timed& baseline, long operations = 0, double goal = 0) {
    std::printf("%-58s %10.2f ms   %-40s %10.2f ms   %7.2fx", figure.what.c_str(), figure.ms, baseline.what.c_str(),
                baseline.ms, figure.ms / baseline.ms);
    if (operations > 0)
        std::printf("   %9.3f us vs %9.3f us each", figure.ms * 1e3 / static_cast<double>(operations),
                    baseline.ms * 1e3 / static_cast<double>(operations));
    if (goal > 0) std::printf("   (goal %.1fx)", goal);
    std::printf("\n");
}

// Best-of timing of the figure and its baseline, interleaved round by round
// so that both see the same machine.
template <typename Figure, typename Baseline>
void compare(std::string what, Figure&& figure, std::string baseline_what, Baseline&& baseline, long operations = 0,
             double goal = 0, int rounds = kBestOf) {
    double best_figure = 1e300, best_baseline = 1e300;
    for (int round = 0; round < rounds; ++round) {
        best_figure = std::min(best_figure, best_ms(figure, 1));
        best_baseline = std::min(best_baseline, best_ms(baseline, 1));
    }
    report({std::move(what), best_figure}, {std::move(baseline_what), best_baseline}, operations, goal);
}

} // namespace ordano::bench
