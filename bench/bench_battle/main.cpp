// Battle benchmarks: the skeletal rig against plain tweens, and a frame of the judging show
// against the same sprites drawn straight with SDL, printed as RATIO lines after the table.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
