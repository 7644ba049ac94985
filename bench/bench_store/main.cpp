// Store benchmarks: opening the store tab for the first time against instantiating as many bare
// image views.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
