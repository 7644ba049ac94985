/*
 * Runs the registered benchmarks and prints, for each declared pair, our time divided by the
 * floor's. AddRatio and AddCpuRatio fill one shared list, which has to be complete before
 * RunWithRatios goes through it. During the run the reporter stores times by benchmark name, and
 * the pairs are looked up there afterwards.
 */
#include "support/BenchRatio.h"

#include <cstdio>
#include <map>
#include <vector>

namespace ds::bench {
namespace {
struct Pair {
    std::string name, ours, floor;
    bool cpu = false;
};
std::vector<Pair>& Pairs() {
    // Made on first use, so static initialisers in other files can add pairs before main.
    static std::vector<Pair> pairs;
    return pairs;
}

// Keeps the console table and remembers the mean time per iteration of each run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times, cpuTimes;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Aggregates such as mean and median are skipped. A name reported again overwrites its
            // earlier time.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // Given in the benchmark's own unit: 2 ms against 500 us would print 0.004, not 4.
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpuTimes[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
};
}  // namespace

void AddRatio(const std::string& name, const std::string& ours, const std::string& floor) {
    Pairs().push_back({name, ours, floor});
}

void AddCpuRatio(const std::string& name, const std::string& ours, const std::string& floor) {
    Pairs().push_back({name, ours, floor, true});
}

int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& p : Pairs()) {
        const auto& times = p.cpu ? reporter.cpuTimes : reporter.times;
        auto a = times.find(p.ours), b = times.find(p.floor);
        // A side that did not run, for example because it was filtered out, gives n/a; so does a
        // zero floor, which avoids dividing by it.
        if (a == times.end() || b == times.end() || b->second <= 0) {
            std::printf("RATIO %s n/a\n", p.name.c_str());
            continue;
        }
        std::printf("RATIO %s %.3f\n", p.name.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
}  // namespace ds::bench
