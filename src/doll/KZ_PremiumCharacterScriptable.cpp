/*
 * Turns the JSON list of premium dolls into objects, and unlocks a doll's reward items through
 * KZ_GameData. FromJson lets one DollJsonReader carry the error state: a failed read ends the
 * loops, and r.ok() after them decides the result. Dolls collect in a local list that replaces the
 * caller's only on success. UnlockItem works on the rewardItems filled by that parse.
 */
#include "doll/KZ_PremiumCharacterScriptable.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "doll/DollJsonReader.h"
#include "platform/log/Log.h"

void KZ_PremiumCharacterScriptable::UnlockItem(int index) const {
    if (index < 0 || index >= static_cast<int>(rewardItems.size())) {
        ds::Log::Warn("[doll] premium doll {} has no reward item {}", characterId, index);
        return;
    }
    // The doll itself does not change: the pair decoreId and itemId names the item, and the
    // unlocked state is kept by KZ_GameData.
    const KZ_ItemInfoData& it = rewardItems[index];
    KZ_GameData::SetCharacterItemUnlock(it.decoreId, it.itemId, true);
}

bool KZ_PremiumCharacterScriptable::FromJson(std::string_view text,
                                             std::vector<KZ_PremiumCharacterScriptable>& out,
                                             std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    // Filled instead of `out`, so a fault in the last doll still leaves the caller's list as it
    // was.
    std::vector<KZ_PremiumCharacterScriptable> list;
    if (r.Parse(text, j)) {
        if (const auto* dolls = r.Array(j, "characters", "")) {
            for (size_t i = 0; i < dolls->size() && r.ok(); ++i) {
                const auto& d = (*dolls)[i];
                std::string where = DollJsonReader::At("characters", i);
                KZ_PremiumCharacterScriptable p;
                std::vector<int> ids;
                // The || chain stops at the first failed read, so the later fields are not tried.
                // The break reports nothing by itself; the r.ok() test after the loops does.
                if (!r.Int(d, "characterId", where, p.characterId) ||
                    !r.Int(d, "characterTopicId", where, p.characterTopicId) ||
                    !r.Bool(d, "canGotInWardrobe", where, p.canGotInWardrobe) ||
                    !r.String(d, "skinName", where, p.skinName) ||
                    !r.Color(d, "hairColor", where, p.hairColor) ||
                    !r.IntList(d, "itemIds", where, ids) ||
                    !r.StringList(d, "rewardItemsSprite", where, p.rewardItemsSprite))
                    break;
                // Must come before the copy, which writes as many values as the file gave: with 18
                // slots, 19 ids would write one past the end and 17 would leave a slot unset by
                // the file.
                if (ids.size() != p.itemIds.size()) {
                    r.Fail(where + ".itemIds", "has " + std::to_string(ids.size()) +
                                                   " entries, a look needs " +
                                                   std::to_string(p.itemIds.size()));
                    break;
                }
                std::copy(ids.begin(), ids.end(), p.itemIds.begin());
                const auto* rewards = r.Array(d, "rewardItems", where);
                if (!rewards) break;
                for (size_t k = 0; k < rewards->size() && r.ok(); ++k) {
                    KZ_ItemInfoData info;
                    if (r.ItemInfoValue((*rewards)[k],
                                        DollJsonReader::At(where + ".rewardItems", k), info))
                        p.rewardItems.push_back(info);
                }
                // A doll whose reward failed to read can still get here; the list holding it is
                // dropped once r.ok() is false.
                list.push_back(std::move(p));
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(list);
    return true;
}
