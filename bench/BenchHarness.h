// A small harness for figures that compare our way with a baseline in the same run.
// Each figure gives a setup (not timed) and two timed functions; the harness runs each
// several times and keeps the fastest time of each.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TBenchFigure {
    std::string Name;
    std::function<void()> SetupOurs;     // may be empty
    std::function<void()> Ours;          // timed
    std::function<void()> SetupBaseline; // may be empty
    std::function<void()> Baseline;      // timed
    int Runs = 7;
    // A figure that is not a time (memory, say): when given, its two values are printed
    // instead of timing the functions above.
    std::function<std::pair<double, double>()> Values = {};
};

std::vector<TBenchFigure>& BenchFigures();

struct TRegisterBench {
    explicit TRegisterBench(TBenchFigure figure) { BenchFigures().push_back(std::move(figure)); }
};

// Keeps a value alive so the compiler cannot drop the work that made it.
void BenchKeep(const void* p);
