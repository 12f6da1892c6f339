/*
 * Measurements pile up in one process-wide table while the benchmarks run, and become rows only
 * after the last one has finished. RecordRatio files each run under its figure's text;
 * RunAndReport then walks the figures and PrintRow reduces each to medians and a verdict. The
 * table has no lock, so runs must be recorded from one thread at a time.
 */
#include "bench/ratio_rows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace velmora::bench {

namespace {

struct Sample {
    benchmark::IterationCount Iterations;
    double ProductNs, FloorNs;
};

struct Figure {
    // A ratio when the figure has a floor, milliseconds when it has none.
    double Goal = 0;
    std::vector<Sample> Samples;
};

/// Figures in the order they were first recorded.
struct Rows {
    // The map sorts by name, so the order of first recording is kept apart.
    std::vector<std::string> Order;
    std::map<std::string, Figure> ByName;
};

Rows& AllRows() {
    static Rows rows;
    return rows;
}

/// A time in the unit that keeps it readable.
std::string Time(double ns) {
    char text[32];
    if (ns >= 1e6) {
        std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
    }
    return text;
}

/// The median row of a figure over its measured runs. Google Benchmark first calls a
/// benchmark with few iterations to size the loop; only the runs at the largest iteration
/// count (the repetitions proper) are counted.
void PrintRow(std::FILE* rowsFile, const std::string& what, const Figure& f) {
    benchmark::IterationCount most = 0;
    for (const Sample& s : f.Samples) {
        most = std::max(most, s.Iterations);
    }
    std::vector<double> product, floor, ratio;
    for (const Sample& s : f.Samples) {
        // Runs of 1, 100, 1400, 1400 and 1400 iterations leave three samples.
        if (s.Iterations == most) {
            product.push_back(s.ProductNs);
            floor.push_back(s.FloorNs);
            // The 0 stands in for a missing floor, so no division by zero occurs.
            ratio.push_back(s.FloorNs > 0 ? s.ProductNs / s.FloorNs : 0);
        }
    }
    // The ratio is the median of the per-run ratios, not p / fl: products 10, 20, 60 over floors
    // 10, 5, 20 give ratios 1, 4, 3, so r is 3 while p / fl is 2.
    const double p = Median(product), fl = Median(floor), r = Median(ratio);
    const bool hasFloor = fl > 0;
    // Without a floor the goal is scaled to nanoseconds: 0.5 ms becomes 500000.
    const bool met = hasFloor ? r <= f.Goal : p <= f.Goal * 1e6;
    char ratioText[16] = "-", goalText[32];
    if (hasFloor) {
        std::snprintf(ratioText, sizeof ratioText, "%.2f", r);
        std::snprintf(goalText, sizeof goalText, "<= %.2gx", f.Goal);
    } else {
        std::snprintf(goalText, sizeof goalText, "<= %.3g ms", f.Goal);
    }
    const std::string floorText = hasFloor ? Time(fl) : "-";
    const char* verdict = met ? "met" : "NOT met";
    std::printf("ratio row | %s | product %s | floor %s | ratio %s | goal %s | %s | runs %zu\n",
                what.c_str(), Time(p).c_str(), floorText.c_str(), ratioText, goalText, verdict,
                product.size());
    if (rowsFile != nullptr) {
        std::fprintf(rowsFile, "%s\t%s\t%s\t%s\t%s\t%s\n", what.c_str(), Time(p).c_str(),
                     floorText.c_str(), ratioText, goalText, verdict);
    }
}

} // namespace

// Taken by value, so sorting leaves the caller's order alone.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void RecordRatio(benchmark::State& state, const std::string& what, double productNs, double floorNs,
                 double goal) {
    Rows& rows = AllRows();
    // A repeated name finds its existing figure, so it enters Order once however many runs it has.
    auto [at, added] = rows.ByName.try_emplace(what);
    if (added) {
        rows.Order.push_back(what);
    }
    at->second.Goal = goal;
    at->second.Samples.push_back({state.iterations(), productNs, floorNs});
    state.counters["product_us"] = productNs / 1e3;
    if (floorNs > 0) {
        state.counters["floor_us"] = floorNs / 1e3;
        state.counters["ratio"] = productNs / floorNs;
    }
}

int RunAndReport(int argc, char** argv) {
    // Recognised flags are removed from argv here, so whatever remains is reported as an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* rowsPath = std::getenv("VELMORA_BENCH_ROWS");
    // Append mode keeps rows already in the file; if it cannot be opened, rows still go to
    // standard output and the status stays 0.
    std::FILE* rowsFile = rowsPath != nullptr ? std::fopen(rowsPath, "a") : nullptr;
    if (rowsPath != nullptr && rowsFile == nullptr) {
        std::fprintf(stderr, "cannot append to the rows file %s\n", rowsPath);
    }
    const Rows& rows = AllRows();
    for (const std::string& what : rows.Order) {
        PrintRow(rowsFile, what, rows.ByName.at(what));
    }
    if (rowsFile != nullptr) {
        std::fclose(rowsFile);
    }
    return 0;
}

} // namespace velmora::bench
