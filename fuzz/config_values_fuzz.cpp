// Feeds arbitrary text to the "config_values" reader, which takes it straight from the server
// (or from the preference cache). Whatever comes in, reading must not crash or throw, a record
// read back must hold only values in range, and writing it must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "services/KZ_ConfigValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<KZ_ConfigValues::Refusal> refused;
    std::string error;
    std::optional<KZ_ConfigValues> v = KZ_ConfigValues::FromJson(text, &refused, &error);
    if (!v) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // rewarded_inter_percent takes any whole number: past 100 means always, below 0 never.
    FUZZ_CHECK(v->daily_freeSpin >= 0 && v->daily_freeWish >= 0);
    FUZZ_CHECK(v->dailydeal_reset_time >= 0 && v->dailydeal_reset_time <= 23);
    FUZZ_CHECK(v->random_gift_timestep >= 1 && v->random_gift_move_duration >= 1);
    FUZZ_CHECK(v->wish_price >= 0 && v->spin_price >= 0);
    FUZZ_CHECK(v->spin_percent.size() == KZ_ConfigValues::kSpinSegments);
    FUZZ_CHECK(v->dailydeal_percents.size() == KZ_ConfigValues::kDailyDealSlots);
    for (const DailyDealPercent& d : v->dailydeal_percents) {
        FUZZ_CHECK(d.item_percent.size() == KZ_ConfigValues::kDailyDealTiers);
    }
    FUZZ_CHECK(v->dailydeal_coin_prices.size() == KZ_ConfigValues::kDailyDealTiers);
    for (const KZ_ConfigValues::Refusal& r : refused)
        FUZZ_CHECK(!r.key.empty() && !r.reason.empty());

    std::vector<KZ_ConfigValues::Refusal> again;
    std::optional<KZ_ConfigValues> back = KZ_ConfigValues::FromJson(v->ToJson(), &again);
    FUZZ_CHECK(back.has_value() && again.empty() && *back == *v);
    return 0;
}
