/*
 * Loads the pool of reward items and turns it into item details with pictures, either for the
 * whole pool or for the items still locked. The table keeps sprite names and looks the sprites up
 * on each call, so loading it touches no atlas. FromJson replaces the caller's pool only after a
 * load with no fault.
 */
#include "doll/KZ_LockedItemScriptable.h"

#include "core/KZ_GameData.h"
#include "doll/DollJsonReader.h"
#include "platform/render/Sprite.h"

std::vector<ItemDetailData> KZ_LockedItemScriptable::GetItemDetails() const {
    std::vector<ItemDetailData> out;
    out.reserve(lockedItems.size());
    for (const Entry& e : lockedItems) out.push_back({e.itemInfo, ds::Sprites::Get(e.itemSprite)});
    return out;
}

std::vector<ItemDetailData> KZ_LockedItemScriptable::GetStillLocked() const {
    std::vector<ItemDetailData> out;
    // The lock state is read afresh on each call, so an item unlocked since the last call drops
    // out.
    for (const Entry& e : lockedItems)
        if (!KZ_GameData::IsCharacterItemUnlock(e.itemInfo.decoreId, e.itemInfo.itemId))
            out.push_back({e.itemInfo, ds::Sprites::Get(e.itemSprite)});
    return out;
}

bool KZ_LockedItemScriptable::FromJson(std::string_view text, KZ_LockedItemScriptable& out,
                                       std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_LockedItemScriptable c;
    if (r.Parse(text, j)) {
        if (const auto* items = r.Array(j, "lockedItems", "")) {
            for (size_t i = 0; i < items->size() && r.ok(); ++i) {
                std::string where = DollJsonReader::At("lockedItems", i);
                Entry e;
                const auto* info = r.Member((*items)[i], "itemInfo", where);
                // The checks run in order and stop at the first failure, so a half-read entry does
                // not reach the pool.
                if (info && r.ItemInfoValue(*info, where + ".itemInfo", e.itemInfo) &&
                    r.String((*items)[i], "itemSprite", where, e.itemSprite))
                    c.lockedItems.push_back(std::move(e));
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
