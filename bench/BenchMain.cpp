/*
 * Runs every registered figure, or only those whose name contains the first argument, and prints
 * one row each: our figure, the baseline and their ratio. A timed figure shows the fastest of its
 * Runs repetitions in microseconds; a figure with Values prints its two values as given.
 */
#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <tuple>

std::vector<TBenchFigure>& BenchFigures() {
    // A function-local static is built on first use, so the TRegisterBench objects of other files
    // can push into it whatever order the files are initialised in.
    static std::vector<TBenchFigure> figures;
    return figures;
}

void BenchKeep(const void* p) {
    // The empty asm takes p as an input and clobbers memory, so the compiler must assume the data
    // behind p is read and cannot drop the work that wrote it.
    asm volatile("" : : "g"(p) : "memory");
}

namespace {
double BestMicroseconds(const std::function<void()>& setup, const std::function<void()>& run,
                        int runs) {
    // Starts far above any real time, so the first run always sets it.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        // Setup runs before each timed run, outside the clock, so every run starts from the same
        // state.
        if (setup)
            setup();
        auto t0 = std::chrono::steady_clock::now();
        run();
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    const char* only = argc > 1 ? argv[1] : nullptr;
    std::printf("%-40s %14s %14s %8s\n", "name", "ours", "baseline", "ratio");
    for (const TBenchFigure& f : BenchFigures()) {
        // A plain substring match: an argument of "compare" keeps every figure whose name contains
        // it.
        if (only && !std::strstr(f.Name.c_str(), only))
            continue;
        double ours = 0, base = 0;
        if (f.Values) {
            std::tie(ours, base) = f.Values();
        } else {
            ours = BestMicroseconds(f.SetupOurs, f.Ours, f.Runs);
            base = BestMicroseconds(f.SetupBaseline, f.Baseline, f.Runs);
        }
        // A ratio below 1 means ours was faster; a zero baseline prints 0 rather than dividing by
        // it.
        std::printf("%-40s %14.1f %14.1f %8.3f\n", f.Name.c_str(), ours, base,
                    base > 0 ? ours / base : 0.0);
    }
    return 0;
}
