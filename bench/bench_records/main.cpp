// Save-record benchmarks: writing and reading the doll and picture records against plain
// nlohmann doing the same work, printed as RATIO lines after the table.
#include "support/BenchRatio.h"

int main(int argc, char** argv) {
    ds::bench::AddRatio("save_user_data", "save_user_data_ours", "save_user_data_floor");
    ds::bench::AddRatio("load_user_data", "load_user_data_ours", "load_user_data_floor");
    ds::bench::AddRatio("save_decore_data", "save_decore_data_ours", "save_decore_data_floor");
    ds::bench::AddRatio("load_decore_data", "load_decore_data_ours", "load_decore_data_floor");
    return ds::bench::RunWithRatios(argc, argv);
}
