// The economy numbers tuned from the server, delivered as one JSON text under the remote key
// "config_values". Member names are the JSON names, exactly. The record is replaced as a whole
// after a fetch, never edited in place, so a screen that copied a value keeps its copy.
//
// Reading is forgiving per field: a member the text leaves out keeps its default, and so does a
// member of the wrong type or outside its range (a percent of 250, a negative price, a spin list
// of 3 entries); each such member is reported back by name. Plain C++ and nlohmann only, so the
// fuzz target builds it on its own.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/DailyDealPercent.h"

class KZ_ConfigValues {
  public:
    int rewarded_inter_percent = 0;      // 0..100: chance the next full-screen ad is a rewarded one
    int quest_coinReward = 200;          // coins for one daily quest
    int daily_freeWish = 2;              // free wishes per day
    int daily_freeSpin = 1;              // spin tickets at each daily reset
    int wish_price = 500;                // coins
    int spin_price = 500;                // coins
    int random_gift_timestep = 60;       // seconds between random gifts, at least 1
    int random_gift_move_duration = 15;  // seconds a gift takes to cross, 1..600
    int random_gift_coin_reward = 200;
    int popup_moreCoin_reward = 200;
    std::vector<float> spin_percent{5, 30, 9, 40, 5, 5, 5, 1};  // 8 wheel-segment weights
    std::vector<DailyDealPercent> dailydeal_percents =
        std::vector<DailyDealPercent>(kDailyDealSlots);            // one per deal slot
    std::vector<int> dailydeal_coin_prices{350, 750, 1500, 3500};  // 4 price tiers
    int dailydeal_reset_time = 7;                                  // hour of day 0..23
    int open_app_ad_timestep = 20;  // seconds between two app-open ads

    // Entry counts the lists must have.
    static constexpr size_t kSpinSegments = 8;
    static constexpr size_t kDailyDealSlots = 6;
    static constexpr size_t kDailyDealTiers = 4;

    // One member of the text that was not taken, and why.
    struct Refusal {
        std::string key;
        std::string reason;
    };

    // Reads a record from `text`, starting from the defaults. Null when the text is not a JSON
    // object (then `error` says why). Refused members are appended to `refused`. Never throws.
    static std::optional<KZ_ConfigValues> FromJson(std::string_view text,
                                                   std::vector<Refusal>* refused = nullptr,
                                                   std::string* error = nullptr);
    // The record as JSON text: every member, in declaration order.
    std::string ToJson() const;

    bool operator==(const KZ_ConfigValues&) const = default;
};
