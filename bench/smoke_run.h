// The main of every benchmark program, with its smoke run: `--smoke` runs each benchmark to its
// end once, at a small size where the benchmark has a size, with no timing judged, and ends the
// program with 1 when a benchmark reported an error. CTest runs every benchmark program so
// (label bench), so that a benchmark that breaks fails the tests instead of landing unseen.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace zr::bench {

namespace smoke_detail {

inline bool& flag()
{
    static bool on = false;
    return on;
}

// The console output, counting the runs that ended in an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    int errors = 0;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace smoke_detail

// True in a smoke run.
inline bool smokeRun() { return smoke_detail::flag(); }

// The size a benchmark works on: the full one, or the small one in a smoke run.
template <typename T>
T sized(T full, T small)
{
    return smokeRun() ? small : full;
}

// Takes --smoke out of the arguments, then runs the benchmarks as BENCHMARK_MAIN does. A smoke
// run takes the shortest time per benchmark (flags given after it still count) and fails when a
// benchmark reported an error.
inline int runBenchmarks(int argc, char** argv)
{
    static char shortest[] = "--benchmark_min_time=0.000001";
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke_detail::flag() = true;
            args.push_back(shortest);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    int errors = 0;
    if (smokeRun()) {
        smoke_detail::ErrorCountingReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        errors = reporter.errors;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}

}  // namespace zr::bench

#define ZIRRAK_BENCHMARK_MAIN()                                           \
    int main(int argc, char** argv) { return zr::bench::runBenchmarks(argc, argv); }
