#include "support/BenchRatio.h"

#include <cstdio>
#include <map>
#include <vector>

namespace ds::bench {
namespace {
struct Pair {
    std::string name, ours, floor;
};
std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// Keeps the console table and remembers the mean time per iteration of each run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
};
}  // namespace

void AddRatio(const std::string& name, const std::string& ours, const std::string& floor) {
    Pairs().push_back({name, ours, floor});
}

int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& p : Pairs()) {
        auto a = reporter.times.find(p.ours), b = reporter.times.find(p.floor);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) {
            std::printf("RATIO %s n/a\n", p.name.c_str());
            continue;
        }
        std::printf("RATIO %s %.3f\n", p.name.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
}  // namespace ds::bench
