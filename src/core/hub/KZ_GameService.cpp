/*
 * Builds the game's services once, in a fixed order, and lets other code reach them through hooks.
 * Awake claims the global instance and fills the hooks; Start then creates the controllers, some
 * of which take pointers or settings from earlier ones. The start-up ads wait for consent, which
 * may come before or after Start, so both routes lead to ScheduleStartAds, and a flag keeps that
 * to one run. The hooks look up the instance at the moment they are called, and the live hub
 * empties them when it is destroyed.
 */
#include "core/hub/KZ_GameService.h"

#include "core/KZ_ServiceData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/KZ_ServiceGDPR.h"
#include "services/ads/KZ_AdEntryPoints.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AdsHooks.h"
#include "services/ads/KZ_AppOpenAdManager.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_GameService* KZ_GameService::instance = nullptr;

// The hooks are filled here and not in Start, so they exist before the controllers do. Between the
// two calls the controller hooks answer null, and their callers have to cope with that.
void KZ_GameService::Awake() {
    if (instance == nullptr) {
        instance = this;
        KZ_ServiceHub::instance = this;
        FillHooks();
    } else if (instance != this) {
        ds::Destroy(view());
    }
    ds::DontDestroyOnLoad(view()->root());
}

void KZ_GameService::Start() {
    // A copy made by a second splash load goes at the end of this frame; it must not build a
    // second set of controllers meanwhile.
    if (instance != this || started_) return;
    started_ = true;
    config_ = gameConfig;
    if (!config_) {
        ds::Log::Error("service hub: no configuration asset set; the built-in defaults apply");
        config_ = std::make_shared<KZ_GameConfigScriptableObject>();
    }

    // 1. The console follows the test-ads switch for the whole run.
    ds::Log::SetEnabled(config_->adsConfig.enableTestID);
    // 2. The logger first: everything after this reports through it.
    analyticsEvent_ = std::make_shared<KZ_AnalyticsEventManager>();
    // 3. Built-in remote values from here on, until the fetch answers.
    configController_ =
        std::make_shared<KZ_RemoteConfigController>(config_->remoteConfig, analyticsEvent_.get());
    // 4. The banner bars need the remote side of the banner.
    if (KZ_UserDataManager::instance) KZ_UserDataManager::instance->SetBannerPosition();
    // 5.
    adsController_ = std::make_shared<KZ_AdsController>(config_->adsConfig, config_->remoteConfig);
    // 6. Not before the player has answered the consent dialog.
    if (consentAnswered_ || KZ_ServiceData::acceptedGDPR()) ScheduleStartAds();
    // 7.
    if (purchaseControllerFactory) {
        purchaseController_ = purchaseControllerFactory(config_->purchaseConfig);
    }
    // 8. The attribution SDK's own errors must not stop the start.
    try {
        if (auto attribution = ds::GameServices::Get().attribution) {
            attribution->StartAdRevenueReporting();
        }
    } catch (...) {
        ds::Log::Warn("attribution: ad revenue reporting could not start");
    }
}

// The delays set the sequence, not the order of the lines: app-open ad at 0.1 s, banner at 1.0 s,
// preload at 1.2 s. They count from this call, so on a first start they count from the consent
// answer.
void KZ_GameService::ScheduleStartAds() {
    if (adsScheduled_) return;
    adsScheduled_ = true;
    Invoke("CheckAdBanner", 1.0f, [this] { CheckAdBanner(); });
    Invoke("CheckAdInter", 1.2f, [this] { CheckAdInter(); });
    Invoke("InitAppOpenAd", 0.1f, [this] { InitAppOpenAd(); });
}

// An answer that comes before Start is just remembered, because there is no ad controller yet;
// Start reads the flag and schedules the ads itself.
void KZ_GameService::OnConsentAnswered() {
    consentAnswered_ = true;
    if (started_) ScheduleStartAds();
}

// A destroyed copy must leave here early: clearing the hooks for it would cut the rest of the game
// off from the live hub.
void KZ_GameService::OnDestroy() {
    if (instance != this) return;
    ClearHooks();
    instance = nullptr;
    if (KZ_ServiceHub::instance == this) KZ_ServiceHub::instance = nullptr;
}

void KZ_GameService::OnApplicationPause(bool paused) {
    KZ_AdEntryPoints::OnApplicationPause(paused, adsController_.get(), appOpenAd_.get());
}

// Before Start there are no remote values, and 0 then leaves the rewarded interstitial no share.
int KZ_GameService::RewardedInterPercent() const {
    return configController_ ? configController_->configValues.rewarded_inter_percent : 0;
}

void KZ_GameService::CheckAdBanner() {
    if (adsController_) adsController_->ShowBanner();
}

void KZ_GameService::CheckAdInter() {
    KZ_AdEntryPoints::CheckAdInter(adsController_.get(), RewardedInterPercent());
}

void KZ_GameService::ShowAdInter(const std::string& sceneName) {
    KZ_AdEntryPoints::ShowAdInter(adsController_.get(), RewardedInterPercent(), sceneName,
                                  [this] { ShowRewardedInterPopup(); });
}

// Each link from the data manager to the popup holder may be missing, and then nothing opens.
// Activating the holder's view is what brings up the offer.
void KZ_GameService::ShowRewardedInterPopup() {
    KZ_UserDataManager* data = KZ_UserDataManager::instance;
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    KZ_PopupCache* holder = popups ? popups->popupCacheInterReward.get() : nullptr;
    if (holder) holder->view()->SetActive(true);
}

void KZ_GameService::InitAppOpenAd() {
    // 20 stands in when the remote configuration has not been created yet.
    int step = configController_ ? configController_->configValues.open_app_ad_timestep : 20;
    appOpenAd_ = KZ_AdEntryPoints::InitAppOpenAd(step);
}

void KZ_GameService::SetAdsControllerForTests(std::shared_ptr<KZ_AdsControllerBase> controller) {
    adsController_ = std::move(controller);
}

void KZ_GameService::FillHooks() {
    KZ_ServiceGDPR::onConsentAnswered = [] {
        if (instance) instance->OnConsentAnswered();
    };
    KZ_AdsHooks::Hooks& ads = KZ_AdsHooks::hooks();
    ads.adsController = [] { return instance ? instance->adsController() : nullptr; };
    ads.analyticsEvent = [] { return instance ? instance->analyticsEvent() : nullptr; };
    ads.checkAdInter = [] {
        if (instance) instance->CheckAdInter();
    };
    KZ_PopupAnimation::requestInterstitial = [](const std::string& place) {
        if (instance) instance->ShowAdInter(place);
    };
    KZ_MainPopupController::hooks().tabInterReady = [] {
        auto* ads = instance ? dynamic_cast<KZ_AdsController*>(instance->adsController()) : nullptr;
        if (!ads || !ads->IsShowInterWhenCheckTime() || KZ_ServiceData::noAds() ||
            !ads->IsAvailableFirstTimeShowInter()) {
            return false;
        }
        if (ads->adNetwork->IsInter()) return true;
        // Nothing is loaded yet: start a load and answer no this time, so that a later check can
        // find the ad ready.
        ads->adNetwork->LoadInter();
        return false;
    };
}

// Has to mirror FillHooks: a hook added there needs its reset here as well.
void KZ_GameService::ClearHooks() {
    KZ_AdsHooks::Hooks& ads = KZ_AdsHooks::hooks();
    ads.adsController = nullptr;
    ads.analyticsEvent = nullptr;
    ads.checkAdInter = nullptr;
    KZ_PopupAnimation::requestInterstitial = nullptr;
    KZ_MainPopupController::hooks().tabInterReady = nullptr;
    KZ_ServiceGDPR::onConsentAnswered = nullptr;
}
