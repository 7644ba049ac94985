// Engine benchmarks: frames of many image views, running tweens, and the preference store, each
// against the floor of the library underneath, printed as RATIO lines after the table.
#include "support/BenchRatio.h"

int main(int argc, char** argv) { return ds::bench::RunWithRatios(argc, argv); }
