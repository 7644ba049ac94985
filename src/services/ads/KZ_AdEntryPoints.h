// The service hub's ad-timing entry points, kept beside the ad code so the hub (KZ_ServiceHub)
// only forwards to them with its own controller, remote values and popup:
//
//   void KZ_ServiceHub::CheckAdInter() {
//       KZ_AdEntryPoints::CheckAdInter(adsController,
//       configController->configValues.rewarded_inter_percent);
//   }
//
// Each step keeps the order the hub's description gives; every one is main-thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>

class KZ_AdsControllerBase;
class KZ_AppOpenAdManager;

class KZ_AdEntryPoints {
  public:
    // Preloads the next full-screen ad: a rewarded interstitial with chance `percent` (0..100),
    // else an interstitial. Nothing with ads removed or a controller of another kind. Prints
    // "config_rewardedInterPercent: <p>". Errors are swallowed.
    static void CheckAdInter(KZ_AdsControllerBase* ads, int rewardedInterPercent);
    // A place asks for an interstitial: with the pacing time passed, shows the interstitial or
    // opens the rewarded-interstitial offer (`showRewardedInterPopup`), whichever is ready
    // (both: drawn with `percent`); neither ready: preloads.
    static void ShowAdInter(KZ_AdsControllerBase* ads, int rewardedInterPercent,
                            const std::string& sceneName,
                            const std::function<void()>& showRewardedInterPopup);
    // Creates the app-open manager with `openAppAdTimestep` seconds between two ads and starts
    // its load.
    static std::unique_ptr<KZ_AppOpenAdManager> InitAppOpenAd(int openAppAdTimestep);
    // The app was paused (nothing) or resumed: a resume after the game's own full-screen ad
    // clears the flag and shows nothing; any other shows the app-open ad if its rules allow.
    // Nothing while `appOpen` does not exist yet.
    static void OnApplicationPause(bool paused, KZ_AdsControllerBase* ads,
                                   KZ_AppOpenAdManager* appOpen);
};
