// Whether an item button is shown, may be picked, and wears the lock badge or the new-item tag:
// the rule every item button applies each time it is shown.
#pragma once
#include "core/ItemConditionType.h"

struct KZ_ItemAvailability {
    bool shown = true;       // false: a reward-only item the player does not own yet
    bool available = true;   // may be picked without unlocking it first
    bool lockBadge = false;  // the ad badge of a locked item
    bool newTag = false;     // unlocked but never picked (lock state 2)

    bool operator==(const KZ_ItemAvailability&) const = default;

    // The rule alone. Free items are available and read no state; AD items are available once
    // their state is above 0 or the all-doll-items purchase was made; BUY items are shown only
    // once their state is above 0 (the purchase does not reveal them).
    static KZ_ItemAvailability Evaluate(ItemConditionType condition, int state,
                                        bool allItemsUnlocked);
    // The same from the preference store: the item's lock state and the purchase flag (free
    // items read nothing). Costs up to two store reads.
    static KZ_ItemAvailability Read(ItemConditionType condition, int decoreId, int itemId);
};
