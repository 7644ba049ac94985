// What the screens reach of the service hub: its controllers and the interstitial entry point.
// The hub (core/hub/KZ_GameService) implements it and sets `instance` while it lives, so the
// game's folders never include the hub itself. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

class KZ_AdsControllerBase;
class KZ_AnalyticsEventManager;
class KZ_BillingController;
class KZ_RemoteConfigController;
struct PurchaseConfigData;

class KZ_ServiceHub {
  public:
    // The live hub; null before the splash scene ran and after the hub went away.
    static KZ_ServiceHub* instance;

    // Place names sent with the interstitial requests that go through ShowAdInter.
    static constexpr const char* kPlaceTabItem = "tab_item";
    static constexpr const char* kPlacePopupHide = "popup_hide";

    // Makes the purchase controller from the asset's purchase records in start-up step 7. The
    // store sets it when it registers its scenes; empty: the run has no purchases.
    static std::function<std::shared_ptr<KZ_BillingController>(const PurchaseConfigData&)>
        purchaseControllerFactory;

    // ---- created at start-up (null before) ----------------------------------------------------
    virtual KZ_AdsControllerBase* adsController() const = 0;
    // Null while no purchase controller factory is set (the store fills it).
    virtual KZ_BillingController* purchaseController() const = 0;
    virtual KZ_AnalyticsEventManager* analyticsEvent() const = 0;
    virtual KZ_RemoteConfigController* configController() const = 0;

    // Shows an interstitial or offers the rewarded interstitial at `sceneName` when the pacing
    // allows and one is ready; with nothing ready starts a preload instead.
    virtual void ShowAdInter(const std::string& sceneName) = 0;

  protected:
    ~KZ_ServiceHub() = default;
};
