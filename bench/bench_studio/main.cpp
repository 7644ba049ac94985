// Photo-studio benchmarks: a frame of a full picture against drawing the same sprites straight
// to SDL, and loading that picture from its record against building the same views by hand.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
