// The free items: per category (in category order) the items every player owns from the start;
// random dressing draws from them (assets/data/doll/KZ_ListItemInfoScriptable.json).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ListDecoreItemsInfor.h"

struct KZ_ListItemInfoScriptable {
    static constexpr const char* kAsset = "KZ_ListItemInfoScriptable";

    std::vector<ListDecoreItemsInfor> listItemsInfo;

    // True when (category, itemId) is on the free list. O(items of the category).
    bool Contains(int category, int itemId) const;

    // Reads {"listItemsInfo": [{"listItemsInfo": [{"decoreId", "itemId"}...]}...]}; false with
    // one line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_ListItemInfoScriptable& out, std::string* error);
};
