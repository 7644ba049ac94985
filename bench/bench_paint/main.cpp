// Painting benchmarks: a long stroke with the largest brush and saving a page with its thumbnail,
// each against the same work done straight with cairo and SDL_image.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
