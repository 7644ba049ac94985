// The weights of the daily deal's four price tiers for one deal slot; in JSON an object with the
// one member "item_percent".
#pragma once
#include <vector>

struct DailyDealPercent {
    std::vector<float> item_percent{40, 35, 20, 5};

    bool operator==(const DailyDealPercent&) const = default;
};
