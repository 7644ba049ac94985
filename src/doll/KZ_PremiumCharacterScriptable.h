// One premium doll of the wardrobe, the loading popup and the rewards: a complete look with a
// name, a hair colour and the items given with it. All of them live in
// assets/data/doll/KZ_PremiumCharacterScriptable.json ({"characters": [...]}).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_CharacterItemType.h"
#include "core/KZ_ItemInfoData.h"
#include "platform/core/Math.h"

struct KZ_PremiumCharacterScriptable {
    static constexpr const char* kAsset = "KZ_PremiumCharacterScriptable";

    int characterId = 0;       // keys the doll's wardrobe ad count and unlock flag
    int characterTopicId = 0;  // the doll's theme; nothing reads it
    bool canGotInWardrobe = false;
    std::string skinName;  // display name
    ds::Color hairColor = ds::Color::White();
    KZ_ItemArray itemIds{};                      // item per category, -1 for none
    std::vector<std::string> rewardItemsSprite;  // sprite names of the reward items' pictures
    std::vector<KZ_ItemInfoData> rewardItems;    // items given with the doll

    // Unlocks rewardItems[index] (lock state 2 and the unlocked-item list); the caller saves the
    // unlocked-item record afterwards. An index outside the list is refused with one console line.
    void UnlockItem(int index) const;

    // Reads every doll of {"characters": [{characterId, characterTopicId, canGotInWardrobe,
    // skinName, hairColor, itemIds (18), rewardItemsSprite, rewardItems}...]}; false with one line
    // in `error` on the first structural fault (an itemIds array of the wrong length included).
    static bool FromJson(std::string_view text, std::vector<KZ_PremiumCharacterScriptable>& out,
                         std::string* error);
};
