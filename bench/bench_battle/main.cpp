// Battle benchmarks: the skeletal rig against plain tweens, a frame of the judging show against
// the same sprites drawn straight with SDL, and the chest preview through its target camera
// against the same views drawn straight, printed as RATIO lines after the table.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    return ds::bench::RunWithRatios(argc, argv);
}
