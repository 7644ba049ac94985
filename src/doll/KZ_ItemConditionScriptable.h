// The unlock condition of every item button, per category in category order
// (assets/data/doll/KZ_ItemConditionScriptable.json): NONE free, AD by a rewarded video, BUY only
// as a reward or purchase. The item pages read it when they make their buttons.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemConditionType.h"

struct KZ_ItemConditionScriptable {
    static constexpr const char* kAsset = "KZ_ItemConditionScriptable";

    // listItemConditions[c][i]: the condition of item i of category c.
    std::vector<std::vector<ItemConditionType>> listItemConditions;

    // The condition of (category, itemId); NONE outside the table (the loader makes the table
    // cover the whole catalogue).
    ItemConditionType Get(int category, int itemId) const;

    // Reads {"listItemConditions": [{"decoreId": c, "conditions": ["NONE"|"AD"|"BUY"...]}...]}
    // (entry c must say decoreId c); false with one line in `error` on the first fault.
    static bool FromJson(std::string_view text, KZ_ItemConditionScriptable& out,
                         std::string* error);
};
