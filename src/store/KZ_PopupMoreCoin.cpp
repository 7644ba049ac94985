/*
 * Offers coins for a rewarded video and pays them once the video reports back. RegisterPrefab
 * registers a factory that builds the view tree and wires the button; on a built popup, Start
 * settles the amount and its label, and a tap goes through OnAdTapped to StoreServices, whose
 * callback pays, counts the quest, logs and hides.
 */
#include "store/KZ_PopupMoreCoin.h"

#include "core/KZ_GameData.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/KZ_ConfigValues.h"
#include "store/StoreLook.h"
#include "store/StoreServices.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

void KZ_PopupMoreCoin::Start() {
    // With no config the default in rewardCoin stays, so the label and the payout still agree
    // because both read that field.
    if (const KZ_ConfigValues* config = StoreServices::Config())
        rewardCoin = config->popup_moreCoin_reward;
    if (ds::Text* t = txtCoinReward.get()) t->SetText("+" + std::to_string(rewardCoin));
}

void KZ_PopupMoreCoin::OnAdTapped() {
    // The video outlasts this call and the popup may be gone when it ends, so the callback holds a
    // Ref and looks the popup up again instead of capturing this.
    ds::Ref<KZ_PopupMoreCoin> self = this;
    StoreServices::ShowVideo(kPlace, [self] {
        KZ_PopupMoreCoin* me = self.get();
        int coins = me ? me->rewardCoin : 0;
        if (coins > 0) StoreServices::PayCoins(coins);
        // The quest count and the event do not touch the popup, so they are recorded whether or
        // not it still exists.
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
        StoreServices::LogEvent("ad_rewarded_morecoin");
        if (me) {
            if (auto* anim = me->view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
        }
    });
}

void KZ_PopupMoreCoin::RegisterPrefab() {
    // The key is the cache folder plus the popup name; a lookup has to be made with the same two
    // parts.
    std::string path = std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kMoreCoin;
    // The factory makes a fresh tree on each call and hands its ownership to the caller through
    // the unique_ptr.
    ds::Resources::RegisterPrefab(path, [] {
        auto root = std::make_unique<ds::View>(KZ_MainPopupController::kMoreCoin);
        PopupKit::PopupViews p =
            PopupKit::BuildPopup(root.get(), {.title = "MORE COINS", .panelSize = {880, 1000}});
        auto* popup = root->AddComponent<KZ_PopupMoreCoin>();
        StoreLook::Glow(p.body, {0.5f, 1}, {0, -250}, 420);
        ds::Image* pile = StoreLook::Picture(p.body, "Coins", "ui/store_coins_5");
        StoreLook::At(pile->view(), {0.5f, 1}, {0, -250}, {360, 360});
        // "+200" is a placeholder that Start overwrites with the configured reward.
        ds::Text* amount =
            StoreLook::Label(p.body, "Amount", "+200", 96, ds::FontStyle::Bold, StoreLook::kGold);
        StoreLook::At(amount->view(), {0.5f, 1}, {0, -490}, {700, 120});
        amount->shadow = true;
        amount->shadowColor = StoreLook::kGoldRim;
        popup->txtCoinReward = amount;
        ds::Text* hint = StoreLook::Label(p.body, "Hint", "Watch a short video for free coins!", 40,
                                          ds::FontStyle::Medium, StoreLook::kPlum);
        StoreLook::At(hint->view(), {0.5f, 1}, {0, -590}, {760, 60});
        ds::Button* watch = StoreLook::IconButton(p.body, "WatchButton", "Watch", "ui/button_gold",
                                                  "ui/badge_ad", {520, 140});
        StoreLook::At(watch->view(), {0.5f, 0}, {0, 110}, {520, 140});
        ds::Ref<KZ_PopupMoreCoin> ref = popup;
        watch->onClick.AddListener([ref] {
            if (ref) ref->OnAdTapped();
        });
        return root;
    });
}
