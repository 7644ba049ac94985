/*
 * Gives the store one static entrance to ads, analytics, coins, popups and billing. Where a hook
 * exists and is set, it replaces the default route completely; otherwise the call goes to the live
 * service hub or user data hub, which are looked up each time and may be null. Coins and the
 * no-ads flag are written to stored data even without those hubs, while videos, events and popups
 * are simply skipped. The hooks are one shared object, so a change affects every caller until it
 * is replaced or reset.
 */
#include "store/StoreServices.h"

#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "platform/log/Log.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "ui/popup/KZ_MainPopupController.h"

StoreServices& StoreServices::hooks() {
    static StoreServices h;
    return h;
}

void StoreServices::ResetHooks() {
    // Assigning a fresh object clears every hook at once, including restoreFinished, so a handler
    // installed by a running restore is lost too.
    hooks() = StoreServices{};
}

void StoreServices::ShowVideo(const std::string& place, std::function<void()> rewarded) {
    // The hook takes over the whole call, including the duty to run rewarded.
    if (hooks().showVideo) return hooks().showVideo(place, std::move(rewarded));
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (!hub || !hub->adsController()) {
        ds::Log::Warn("store: no ad controller for the video at {}", place);
        // rewarded is dropped without being called, so the player gets nothing for a video that
        // was not shown.
        return;
    }
    hub->adsController()->ShowVideo(place, nullptr, nullptr, std::move(rewarded));
}

void StoreServices::LogEvent(const std::string& event, const Params& p) {
    if (hooks().logEvent) return hooks().logEvent(event, p);
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (!hub || !hub->analyticsEvent()) return;
    KZ_AnalyticsEventManager& a = *hub->analyticsEvent();
    if (p.empty()) {
        a.LogEvent(event);
    } else if (p.size() == 1) {
        a.LogEvent(event, p[0].first, p[0].second);
    } else {
        // At most two parameters are sent; a longer list is cut after the second pair.
        a.LogEvent(event, p[0].first, p[0].second, p[1].first, p[1].second);
    }
}

void StoreServices::LogCheckout(const std::string& itemName) {
    LogEvent("iap_checkout", {{"iap_item_name", itemName}});
}

void StoreServices::LogPurchase(const std::string& itemName) {
    LogEvent("iap_purchase", {{"iap_item_name", itemName}});
}

const KZ_ConfigValues* StoreServices::Config() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    // The pointer leads into the controller's own values, not to a copy, so fetch it when needed
    // and don't keep it beyond the controller's life.
    return hub && hub->configController() ? &hub->configController()->configValues : nullptr;
}

KZ_BillingController* StoreServices::Billing() {
    // A set hook decides alone: if it returns null, the hub's controller is not tried.
    if (hooks().billing) return hooks().billing();
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    return hub ? hub->purchaseController() : nullptr;
}

void StoreServices::PayCoins(int value) {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    ds::View* popup = data ? data->objPopupCoinReward.get() : nullptr;
    // The popup route is used only while the popup is closed. If it is open, or there is no user
    // data hub, the sum goes directly to the balance: 1000 coins plus a pack of 2500 gives 3500.
    if (data && !(popup && popup->activeSelf())) {
        data->OnCoinReward(value);
        return;
    }
    KZ_GameData::SetCoin(KZ_GameData::coin() + value);
}

void StoreServices::ShowReceiveItem(const ds::Sprite* sprite) {
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->ShowPopupReceiveItem(sprite);
}

bool StoreServices::IsReceiveItemShowing() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    ds::View* popup = data ? data->objPopupReceiveItem.get() : nullptr;
    // The popup and all its parents must be active. Without a user data hub this is false, so a
    // caller that waits for the popup to close is not kept waiting forever.
    return popup && popup->activeInHierarchy();
}

void StoreServices::SaveItems() {
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->SaveItemsData();
}

void StoreServices::RemoveAds() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (hub && hub->adsController()) {
        hub->adsController()->OnRemoveAds();
    }
    // Stored in any case, so the next start has no ads even without a live ad controller.
    KZ_ServiceData::SetNoAds(true);
}

void StoreServices::SetAdShowed() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (hub && hub->adsController()) hub->adsController()->SetIsAdShowed(true);
}

ds::View* StoreServices::PopupLayer() {
    if (hooks().popupLayer) return hooks().popupLayer();
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    return data && data->mainPopupController ? data->mainPopupController->view() : nullptr;
}

void StoreServices::ShowMoreCoin() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (data && data->mainPopupController) data->mainPopupController->ShowPopupMoreCoin();
}

void StoreServices::PricesChanged() {
    // There is no default route here: unless a screen has set the hook, the news is dropped.
    if (hooks().pricesChanged) hooks().pricesChanged();
}

void StoreServices::RestoreFinished(int count) {
    if (hooks().restoreFinished) hooks().restoreFinished(count);
}
