// The benchmark program: Google Benchmark's console output, then one line a
// compared benchmark with its time an iteration and its ratios to the plain
// copy and to the peer measured in the same run. Times are CPU times (the
// benchmarks run on one thread), so other work on a shared machine moves
// them less than wall time; with repetitions the means are compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

#include "bench/Ratios.h"

namespace bench {

namespace {

struct Comparison {
    std::string name;
    std::string copyName;
    std::string peerName;
};

std::vector<Comparison>& Comparisons()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "mean")
                    m_secondsPerIteration[run.run_name.str()] = run.GetAdjustedCPUTime() / Multiplier(run.time_unit);
                continue;
            }
            m_secondsPerIteration[run.run_name.str()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        bool first = true;
        for (const Comparison& comparison : Comparisons()) {
            const double* time = Find(comparison.name);
            if (!time)
                continue;
            if (first)
                std::printf("\nSide by side (same run, CPU time an iteration):\n");
            first = false;
            std::printf("  %-28s %9.1f us", comparison.name.c_str(), *time * 1e6);
            PrintRatio("ratio to copy", comparison.copyName, *time);
            PrintRatio("ratio to peer", comparison.peerName, *time);
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    static double Multiplier(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kMicrosecond: return 1e6;
        case benchmark::kNanosecond: return 1e9;
        }
        return 1e9;
    }

    const double* Find(const std::string& name) const
    {
        const auto found = m_secondsPerIteration.find(name);
        return found == m_secondsPerIteration.end() ? nullptr : &found->second;
    }

    void PrintRatio(const char* label, const std::string& name, double time) const
    {
        if (name.empty())
            return;
        const double* other = Find(name);
        if (other && *other > 0)
            std::printf("   %s %6.2f", label, time / *other);
        else
            std::printf("   %s    n/a", label);
    }

    std::map<std::string, double> m_secondsPerIteration;
};

}  // namespace

void Compare(const std::string& name, const std::string& copyName, const std::string& peerName)
{
    Comparisons().push_back({name, copyName, peerName});
}

}  // namespace bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool colour = isatty(fileno(stdout)) != 0;
    bench::RatioReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                         : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
