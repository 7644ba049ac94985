// Pairs of benchmarks (ours, floor) measured in one run and printed as "RATIO name ours/floor".
#pragma once
#include <benchmark/benchmark.h>

#include <string>

namespace ds::bench {
// Registers that benchmark `ours` is compared against `floor` under the ratio `name`.
void AddRatio(const std::string& name, const std::string& ours, const std::string& floor);
// The same on CPU time, for work whose wall time is bound by waiting (a disk sync).
void AddCpuRatio(const std::string& name, const std::string& ours, const std::string& floor);
// Runs every registered benchmark, prints Google Benchmark's table, then one RATIO line per pair.
int RunWithRatios(int argc, char** argv);
}  // namespace ds::bench
