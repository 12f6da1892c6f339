#pragma once
// What every benchmark reports besides Google Benchmark's own lines: one row per measured
// figure with the product's time, the time of its floor (the least work that gives the same
// result, timed in the same run) and their ratio. Rows are collected over the repetitions of a
// run; the median of each is printed when the run ends and appended to the rows file that
// `make bench` collects into its table (bench/ratio_table.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora::bench {

/// Nanoseconds per call of `work`, averaged over `calls` calls; the result of each call is
/// kept from being optimised away.
template <class Work> double NsPerCall(int calls, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < calls; ++c) {
        benchmark::DoNotOptimize(work());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
}

/// Runs `work` once per iteration of the benchmark's loop; nanoseconds per iteration.
template <class Work> double NsPerIteration(benchmark::State& state, Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / static_cast<double>(state.iterations());
}

/// The median of some values (the mean of the middle two for an even count); 0 for none.
double Median(std::vector<double> values);

/// One measurement of a figure. `floorNs` 0 means the figure has no floor and only its
/// absolute goal counts (`goal` is then in milliseconds); otherwise `goal` is the highest
/// ratio product / floor that meets it. Also sets the benchmark's counters.
void RecordRatio(benchmark::State& state, const std::string& what, double productNs, double floorNs,
                 double goal);

/// Initialises Google Benchmark, runs the benchmarks the command line selects, then prints
/// the median row of every figure recorded and appends it to the file named by the
/// environment variable VELMORA_BENCH_ROWS, if set. The exit status of the program.
int RunAndReport(int argc, char** argv);

} // namespace velmora::bench
