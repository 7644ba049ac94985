// The app-open ad: shown over the splash screen at the first launch, and when the app comes back
// to the front (the hub calls ShowAppOpenAd on resume unless the game itself caused the pause).
// Created by the hub 0.1 s after start-up; a plain object.
//
// The first ad's dismissal, or its load failure while the splash scene shows, or its load while
// ads are removed, starts the game (KZ_AdsHooks' startGame); the user data manager's own 5 s
// fallback covers an ad that never answers, and an ad that loads after the game started only
// ends the launch step. A load or present failure ends app-open ads for the run; with ads
// removed the first show attempt ends them.
//
// Threads: load answers are taken on the main thread (through the dispatcher); the dismiss and
// present-failure steps run on the ad network's main-thread executor; the paid-value report
// runs where the network delivers it.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/services/ads/AdNetwork.h"

class KZ_AppOpenAdManager {
  public:
    // The build's app-open ad unit (configuration); the test-id switch does not apply to it.
    static constexpr const char* kAdUnitId = "dollstudio/app_open";
    static constexpr float kNever = 2147483648.0f;  // nextTimeShow: no more app-open ads this run

    // `network` null: the current one of ds::AdServices.
    explicit KZ_AppOpenAdManager(std::string adUnitId = kAdUnitId,
                                 std::shared_ptr<ds::AdNetwork> network = nullptr);
    ~KZ_AppOpenAdManager();
    KZ_AppOpenAdManager(const KZ_AppOpenAdManager&) = delete;
    KZ_AppOpenAdManager& operator=(const KZ_AppOpenAdManager&) = delete;

    std::shared_ptr<ds::FullScreenAd> appOpenAd;  // the loaded ad, or null
    std::atomic<bool> isShowingAppOpenAd{false};  // written where the network reports it
    bool firstShowed = false;                     // the launch step is over
    float showTimeStepSecond = 20;                // seconds between two app-open ads
    float nextTimeShow = -1;                      // earliest game time for the next one
    const std::string adUnitId;

    // Loads an app-open ad (portrait, default request).
    void RequestAndLoadAppOpenAd();
    ds::AdRequest CreateAdRequest() const { return {}; }
    // Shows the held ad unless one is showing, the interval has not passed or ads are removed.
    void ShowAppOpenAd();

    // The load answers, on the main thread.
    void OnAdLoaded(std::shared_ptr<ds::FullScreenAd> ad);
    void OnAdFailedToLoad(const std::string& message);

  private:
    using Weak = std::weak_ptr<KZ_AppOpenAdManager*>;
    void OnDismissed();
    void OnFailedToPresent();
    static bool InSplashScene();

    std::shared_ptr<ds::AdNetwork> network_;
    std::shared_ptr<ds::FullScreenAd> pendingAd_;  // asked for, not answered yet
    std::shared_ptr<KZ_AppOpenAdManager*> self_;   // callbacks hold it weakly
};
