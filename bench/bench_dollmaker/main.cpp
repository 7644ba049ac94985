// Doll-maker benchmarks: opening a tab for the first time against instantiating as many bare
// image views, and a frame of the doll maker at rest against drawing its sprites straight to SDL.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
