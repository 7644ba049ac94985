// The rewarded-interstitial offer: "Watch this video to unlock a new <category>" (the category
// in the player's words: "front hair", "Pony" in German), or "1000 coins" once every item of
// the pool is unlocked, with a five-second countdown; at zero the popup hides and the rewarded
// interstitial starts. The reward is handed to the ad service as its reward callback, so it is
// paid only when the ad reports the reward. The close button declines: the interstitial pause
// restarts and the next ad is preloaded.
//
// Sits on the popup's root beside its KZ_PopupAnimation; the main popup controller holds the
// popup as popupCacheInterReward ("Popups/PopupInterReward"). The countdown runs on scaled game
// time.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

struct KZ_LockedItemScriptable;

class KZ_PopupInterReward : public ds::ComponentT<KZ_PopupInterReward> {
  public:
    static constexpr const char* kPrefab = "Popups/PopupInterReward";
    static constexpr const char* textFormatDescription = "Watch this video to unlock a new {0}";
    static constexpr const char* textFormatTimer = "Video staring in {0}...";
    static constexpr int maxTimer = 5;
    static constexpr int kCoinReward = 1000;

    // The candidate items; null: the reward pool of the loaded doll content (none: coins).
    const KZ_LockedItemScriptable* lockedItemsData = nullptr;
    ds::Ref<ds::Text> txtDescription;
    ds::Ref<ds::Text> txtTimer;
    ds::Ref<ds::Image> imgReward;  // optional: the item's picture, or a coin
    int currentTimer = maxTimer;
    std::function<void()> rewardAction;

    // Declines: hides, logs "popup_rewardinter_closetapped", restarts the interstitial pause
    // and asks the hub to preload.
    void OnCloseTapped();
    // Picks the reward: the first still-locked item of the pool, else 1000 coins.
    void RefreshData();
    // "Video staring in <n>...".
    void UpdateTimerText();
    // One second of the countdown; at zero hides and starts the rewarded interstitial.
    void ReduceTimer();

    // Whenever shown: the countdown starts again from maxTimer.
    void OnEnable() override;

  private:
    void Hide();
};
