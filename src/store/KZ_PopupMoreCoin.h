// The more-coins popup: coins for a rewarded video, opened wherever a coin price cannot be paid
// (the store, the daily deal, the wardrobe, the battle). The main popup controller holds it
// (ShowPopupMoreCoin); template "Popups/PopupMoreCoin".
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class KZ_PopupMoreCoin : public ds::ComponentT<KZ_PopupMoreCoin> {
  public:
    static constexpr const char* kPlace = "popup_more_coin";

    ds::Ref<ds::Text> txtCoinReward;
    int rewardCoin = 200;

    // Takes popup_moreCoin_reward and shows "+<coins>".
    void Start() override;
    // A rewarded video; when it was watched: the coins, the ads quest, "ad_rewarded_morecoin",
    // and the popup hides.
    void OnAdTapped();

    // Registers the template.
    static void RegisterPrefab();
};
