// The reward pool: items that reward screens may hand out (the daily-quest reward and the
// rewarded-interstitial offer pick the ones still locked). assets/data/doll/
// KZ_LockedItemScriptable.json.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemDetailData.h"
#include "core/KZ_ItemInfoData.h"

struct KZ_LockedItemScriptable {
    static constexpr const char* kAsset = "KZ_LockedItemScriptable";

    struct Entry {
        KZ_ItemInfoData itemInfo;
        std::string itemSprite;  // sprite name of the item's picture
    };
    std::vector<Entry> lockedItems;

    // Every entry with its sprite looked up (null sprite for a name the atlases lack).
    std::vector<ItemDetailData> GetItemDetails() const;
    // The entries whose item is still locked in the preference store, in pool order. One store
    // read per entry.
    std::vector<ItemDetailData> GetStillLocked() const;

    // Reads {"lockedItems": [{"itemInfo": {"decoreId", "itemId"}, "itemSprite": name}...]};
    // false with one line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_LockedItemScriptable& out, std::string* error);
};
