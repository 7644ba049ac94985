// The service hub: the one object that lives for the whole run and gives every screen its
// services. A singleton component of the splash scene that survives every scene load; a later
// copy destroys its own view. When it first runs it creates, in a fixed order, the analytics
// logger, the remote configuration, the banner placement, the ad controller and the purchase
// controller, then schedules the banner (1 s), the first full-screen preload (1.2 s) and the
// app-open ad (0.1 s) — on a first start only once the consent dialog is answered, so that no ad
// is asked for or covers the dialog before. It also owns the three ad-timing entry points the rest
// of the game calls.
//
// The controllers are plain objects the hub owns; other code reaches them through `instance`
// and must not keep them past the hub's life.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/KZ_GameConfigScriptableObject.h"
#include "core/KZ_ServiceHub.h"
#include "platform/core/Component.h"

class KZ_AdsControllerBase;
class KZ_AnalyticsEventManager;
class KZ_AppOpenAdManager;
class KZ_BillingController;
class KZ_RemoteConfigController;

class KZ_GameService : public ds::ComponentT<KZ_GameService>, public KZ_ServiceHub {
  public:
    // The live hub, set by the first one created; null before the splash scene ran.
    static KZ_GameService* instance;

    // ---- set in the scene ---------------------------------------------------------------------
    // The service configuration asset; must be set before the hub first runs (not checked).
    std::shared_ptr<KZ_GameConfigScriptableObject> gameConfig;

    // ---- created at start-up (null before) ----------------------------------------------------
    KZ_AdsControllerBase* adsController() const override { return adsController_.get(); }
    // Null while no purchase controller factory is set (the store fills it).
    KZ_BillingController* purchaseController() const override { return purchaseController_.get(); }
    KZ_AnalyticsEventManager* analyticsEvent() const override { return analyticsEvent_.get(); }
    KZ_RemoteConfigController* configController() const override { return configController_.get(); }
    // Made 0.1 s after start-up; null until then.
    KZ_AppOpenAdManager* appOpenAd() const { return appOpenAd_.get(); }

    // ---- ad entry points ----------------------------------------------------------------------
    // Asks the ad controller for the banner.
    void CheckAdBanner();
    // Preloads the next full-screen ad: a rewarded interstitial with rewarded_inter_percent %
    // chance, else an interstitial. Nothing with ads removed or without the real ad controller.
    void CheckAdInter();
    // Shows an interstitial or offers the rewarded interstitial at `sceneName` when the pacing
    // allows and one is ready; with nothing ready starts a preload instead.
    void ShowAdInter(const std::string& sceneName) override;
    // Opens the rewarded-interstitial offer held by the main popup controller.
    void ShowRewardedInterPopup();
    // Creates the app-open ad manager, sets its interval from open_app_ad_timestep and loads.
    void InitAppOpenAd();

    // The consent dialog was answered: the ads held back until then are scheduled.
    void OnConsentAnswered();
    // Whether the start-up ad steps (banner, first preload, app-open ad) have been scheduled.
    bool adsScheduled() const { return adsScheduled_; }

    // Replaces the ad controller (tests use a stand-in that is not the real controller).
    void SetAdsControllerForTests(std::shared_ptr<KZ_AdsControllerBase> controller);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Resumed: shows the app-open ad unless the game's own ad or system screen caused the pause.
    void OnApplicationPause(bool paused) override;

  private:
    int RewardedInterPercent() const;
    void ScheduleStartAds();
    void FillHooks();
    void ClearHooks();

    // Held here too so the asset outlives the controllers, which keep references into it.
    std::shared_ptr<KZ_GameConfigScriptableObject> config_;
    // Shared (not unique) only because components must stay copyable for Instantiate.
    std::shared_ptr<KZ_AnalyticsEventManager> analyticsEvent_;
    std::shared_ptr<KZ_RemoteConfigController> configController_;
    std::shared_ptr<KZ_AdsControllerBase> adsController_;
    std::shared_ptr<KZ_BillingController> purchaseController_;
    std::shared_ptr<KZ_AppOpenAdManager> appOpenAd_;
    bool started_ = false;
    bool consentAnswered_ = false;
    bool adsScheduled_ = false;
};
