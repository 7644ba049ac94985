// The day's daily deal as stored under "keynameLastDailyItem": the item and the drawn tier of
// each of the six slots. An empty (sold-out) slot holds category 0, item 0.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_ItemInfoData.h"

struct DailyDealItemInfo {
    static constexpr int kSlots = 6;
    static constexpr int kTiers = 4;

    std::vector<KZ_ItemInfoData> itemInfos = std::vector<KZ_ItemInfoData>(kSlots);
    std::vector<int> itemTypes = std::vector<int>(kSlots, 0);

    // {"itemInfos":[{"decoreId","itemId"}...6],"itemTypes":[6 ints]}.
    std::string ToJson() const;
    // False (and `out` unchanged) unless the text holds six items of a doll category and six
    // tiers 0-3.
    static bool FromJson(std::string_view text, DailyDealItemInfo& out);
};
