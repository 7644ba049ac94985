// Doll benchmarks: a full redraw and render of a dressed doll against drawing the same sprites
// straight to SDL, and the start-up cost and memory of the doll atlas.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
