// The random gift: at intervals a gift box drifts down across the screen, on every screen but
// the paint scene; tapping it opens the gift popup (KZ_RandomGiftSkin), which offers a premium
// doll to unlock by videos or, when no doll is left to offer, coins for one video. Timing and the
// coin amount are remote values. Lives beside the main popup controller (its giftController).
//
// Captures call DisableGiftImmediate() so that no gift shows in a picture: the box is hidden at
// once and the next one is scheduled.
#pragma once
#include <vector>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class KZ_PopupCache;

class KZ_RandomGiftController : public ds::ComponentT<KZ_RandomGiftController> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> movingGift;                       // a tap on it runs OnGiftTapped
    ds::Ref<KZ_PopupCache> popupCacheRandomGiftReward;  // holder of the gift popup
    std::vector<KZ_PremiumCharacterScriptable> listLockedSkins;
    float secondTimestepEnableGift = 60;  // remote random_gift_timestep
    float movingDuration = 15;            // remote random_gift_move_duration
    float boundVertical = 200;            // screen pixels beyond the top and bottom edges
    float stepCount = 6;                  // columns of the start-column draw

    // Takes the timing from the remote record, then schedules the first gift.
    void RefreshConfigValue();
    // Schedules EnableGift after secondTimestepEnableGift seconds.
    void UpdateNextTime();
    // Sends a gift down the screen (or, in the paint scene, skips it and waits again).
    void EnableGift();
    // Hides the gift at once and schedules the next one.
    void DisableGiftImmediate();
    // The gift was tapped: opens the gift popup with a doll (or none for coins).
    void OnGiftTapped();
    // A doll of listLockedSkins with at most 2 videos watched (uniformly among them), or null.
    const KZ_PremiumCharacterScriptable* GetLockedPremium() const;
    // Whether the gift is on its way down now.
    bool IsFalling() const;

    void Start() override;

  private:
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr move;
    };
    Live live_;
};
