// Gallery benchmark: opening the gallery of 100 saved pictures to its first full frame against
// drawing the same sprites straight to SDL.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
