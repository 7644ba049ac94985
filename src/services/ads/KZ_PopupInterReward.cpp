/*
 * Runs a timed offer that leads into a rewarded interstitial. OnEnable picks the reward and starts
 * a one-second tick; when ReduceTimer reaches zero it hides the popup and hands rewardAction to
 * the ad service. OnCloseTapped takes the other way out: it stops the tick, restarts the
 * interstitial interval and asks for a preload. RefreshData has to run before the countdown ends,
 * because it fills rewardAction.
 */
#include "services/ads/KZ_PopupInterReward.h"

#include <exception>

#include "core/KZ_CharacterItemType.h"
#include "core/KZ_GameData.h"
#include "doll/DollContent.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AdsHooks.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupAnimation.h"

void KZ_PopupInterReward::OnEnable() {
    // Drops a tick left from an earlier opening; two running at once would count down twice as
    // fast.
    CancelInvoke();
    currentTimer = maxTimer;
    RefreshData();
    UpdateTimerText();
    ds::Ref<KZ_PopupInterReward> self = this;
    // The first tick comes after one second, so a maxTimer of 5 reaches zero five seconds after
    // opening. The Ref is tested on each tick in case the popup is gone.
    InvokeRepeating("ReduceTimer", 1, 1, [self] {
        if (KZ_PopupInterReward* p = self.get()) p->ReduceTimer();
    });
}

void KZ_PopupInterReward::RefreshData() {
    const KZ_LockedItemScriptable* pool = lockedItemsData;
    // A pool set on the popup wins over the shared content; with neither, the offer falls through
    // to coins.
    if (!pool && DollContent::Get()) pool = &DollContent::Get()->lockedItems;
    const KZ_LockedItemScriptable::Entry* found = nullptr;
    if (pool) {
        // List order decides: the first entry with an unlock state of zero or less becomes the
        // reward.
        for (const auto& e : pool->lockedItems) {
            if (KZ_GameData::GetCharacterItemUnlockState(e.itemInfo.decoreId, e.itemInfo.itemId) <=
                0) {
                found = &e;
                break;
            }
        }
    }
    if (found) {
        // Copied because rewardAction keeps the item until after the ad, when the pool entry
        // `found` points to may no longer be there.
        KZ_ItemInfoData item = found->itemInfo;
        const ds::Sprite* sprite = ds::Sprites::Get(found->itemSprite);
        if (ds::Text* t = txtDescription.get())
            t->SetText(TrFormat(textFormatDescription,
                                {TrText(KZ_CharacterItemTypeWord(item.decoreId))}, t));
        if (ds::Image* img = imgReward.get()) {
            img->SetSprite(sprite);
            img->SetPreserveAspect(true);
        }
        // Only stored here; nothing is unlocked until the ad service runs it as the reward
        // handler.
        rewardAction = [item, sprite] {
            if (auto& show = KZ_AdsHooks::hooks().showPopupReceiveItem) show(sprite);
            // The unlock comes before the save hook, so the record written includes it.
            KZ_GameData::SetCharacterItemUnlock(item.decoreId, item.itemId, true);
            if (auto& save = KZ_AdsHooks::hooks().saveItemsData) save();
            KZ_AdsHooks::Analytics()->LogPopupRewardInterUnlockItem();
        };
        return;
    }
    // Reached with no pool or with every listed item already unlocked.
    if (ds::Text* t = txtDescription.get())
        t->SetText(TrFormat(textFormatDescription,
                            {TrFormat("{0} coins", {std::to_string(kCoinReward)})}, t));
    if (ds::Image* img = imgReward.get()) {
        img->SetSprite("ui/coin");
        img->SetPreserveAspect(true);
    }
    rewardAction = [] {
        if (auto& coins = KZ_AdsHooks::hooks().onCoinReward) coins(kCoinReward);
        KZ_AdsHooks::Analytics()->LogPopupRewardInterCoinReward();
    };
}

void KZ_PopupInterReward::UpdateTimerText() {
    if (ds::Text* t = txtTimer.get())
        t->SetText(TrFormat(textFormatTimer, {std::to_string(currentTimer)}, t));
}

void KZ_PopupInterReward::Hide() {
    // Without an animation component the view is switched off directly.
    if (KZ_PopupAnimation* anim = GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        view()->SetActive(false);
    }
}

void KZ_PopupInterReward::ReduceTimer() {
    // The tick keeps repeating after zero, and this test stops it from asking for a second ad.
    if (currentTimer <= 0) return;
    --currentTimer;
    UpdateTimerText();
    // Only the step from 1 to 0 gets past here, after the text has been updated to 0.
    if (currentTimer > 0) return;
    try {
        Hide();
        auto* ads = dynamic_cast<KZ_AdsController*>(KZ_AdsHooks::AdsController());
        if (!ads) {
            ds::Log::Warn("rewarded interstitial offer: no ad controller to show the ad");
            return;
        }
        KZ_ServiceAdNetwork& service = *ads->adNetwork;
        // Clears handlers left by an earlier video request, which would otherwise remain set for
        // this ad.
        service.openAdsHandler = nullptr;
        service.closeAdsHandler = nullptr;
        // The reward is copied into the service, so it no longer depends on the popup, which is
        // already hidden.
        service.rewardVideoHandler = rewardAction;
        service.ShowRewardedInter();
    } catch (const std::exception& e) {
        ds::Log::Warn("rewarded interstitial offer: {}", e.what());
    } catch (...) {
    }
}

void KZ_PopupInterReward::OnCloseTapped() {
    try {
        // Stops the countdown first, so it cannot reach zero and open the ad after the player has
        // declined.
        CancelInvoke();
        Hide();
        KZ_AdsHooks::Analytics()->LogPopupRewardInterCloseTapped();
        // Declining costs a full interval, as a shown interstitial does: closed at 200 s with an
        // interTimestep of 30, the next offer waits until 230 s.
        if (auto* ads = dynamic_cast<KZ_AdsController*>(KZ_AdsHooks::AdsController()))
            ads->UpdateNextTimeShowInter();
        KZ_AdsHooks::CheckAdInter();
    } catch (const std::exception& e) {
        ds::Log::Warn("rewarded interstitial offer: {}", e.what());
    } catch (...) {
    }
}
