/*
 * Works out an item button's flags from its unlock condition, stored state and the purchase flag.
 * Evaluate is the rule and touches no storage; Read fetches its inputs.
 */
#include "doll/KZ_ItemAvailability.h"

#include "core/KZ_Const.h"
#include "core/KZ_GameData.h"

KZ_ItemAvailability KZ_ItemAvailability::Evaluate(ItemConditionType condition, int state,
                                                  bool allItemsUnlocked) {
    KZ_ItemAvailability a;
    if (condition == ItemConditionType::NONE) return a;
    // With state 0 and the purchase made, an AD item is available without a badge, while a BUY
    // item stays hidden.
    bool unlocked = state > KZ_Const::ITEM_LOCKED_STATE_ID ||
                    (condition == ItemConditionType::AD && allItemsUnlocked);
    if (condition == ItemConditionType::BUY && !unlocked) {
        a.shown = false;
        a.available = false;
        return a;
    }
    a.available = unlocked;
    a.lockBadge = !unlocked;
    a.newTag = state == KZ_Const::ITEM_NEW_STATE_ID;
    return a;
}

KZ_ItemAvailability KZ_ItemAvailability::Read(ItemConditionType condition, int decoreId,
                                              int itemId) {
    if (condition == ItemConditionType::NONE) return {};
    int state = KZ_GameData::GetCharacterItemUnlockState(decoreId, itemId);
    // The purchase flag matters to AD items only, so the others skip that read.
    bool all = condition == ItemConditionType::AD && KZ_GameData::isUnlockedAllCharacterItems();
    return Evaluate(condition, state, all);
}
