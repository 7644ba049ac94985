// A palette button: one background, sticker or bubble. Items with the AD condition are locked
// (video icon) until a rewarded video unlocks them or every studio item was bought; an item
// unlocked by a video carries the NEW mark until it is tapped once.
#pragma once
#include "core/ItemConditionType.h"
#include "platform/core/Component.h"

class KZ_ImageDecoreButton : public ds::ComponentT<KZ_ImageDecoreButton> {
  public:
    ItemConditionType unlockCondition = ItemConditionType::NONE;
    int decoreId = 1;
    int decoreItemIndex = 0;
    ds::Ref<ds::View> objAdIcon;  // optional
    ds::Ref<ds::View> objNewTag;
    bool isAvailable = true;

    // Re-reads the lock state (AD items only).
    void OnEnable() override;
    // Locked: the video. Otherwise clears the NEW mark and hands the item to the studio.
    void OnClick();
    // A rewarded video at "item_unlock"; the reward unlocks (state 2) and applies the item.
    void OnAdTapped();
    // The reward of the video (public for tests that stand in for the ad).
    void OnRewarded();
};
