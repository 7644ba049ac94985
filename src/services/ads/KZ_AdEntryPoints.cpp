/*
 * Decides when the game preloads or shows a full-screen ad. ShowAdInter checks the pacing clock,
 * asks which formats are loaded, and either presents one or falls back to CheckAdInter, which
 * loads one drawn format. The app-open side depends on the controller's isAdShowed flag, which
 * lets a resume after the game's own ad be told from a real return. No state is kept here; it
 * lives in the controller and manager passed in.
 */
#include "services/ads/KZ_AdEntryPoints.h"

#include <algorithm>
#include <exception>

#include "core/KZ_ServiceData.h"
#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AppOpenAdManager.h"

namespace {

// Index 0: the rewarded interstitial (weight p); index 1: the interstitial (weight 100 - p). A
// percent past 100 means always, one below 0 never.
int DrawFormat(int percent) {
    const int p = std::clamp(percent, 0, 100);
    // With 30 the weights are 30 and 70; with 130 the clamp gives 100 and 0, so neither weight can
    // turn negative.
    return KZ_Utilities::ChooseRandom({static_cast<float>(p), static_cast<float>(100 - p)});
}

}  // namespace

void KZ_AdEntryPoints::CheckAdInter(KZ_AdsControllerBase* ads, int rewardedInterPercent) {
    if (KZ_ServiceData::noAds()) return;
    try {
        ds::Log::Info("config_rewardedInterPercent: {}", rewardedInterPercent);
        int index = DrawFormat(rewardedInterPercent);
        // The cast also yields null for a null `ads`, so no separate check is needed.
        if (auto* controller = dynamic_cast<KZ_AdsController*>(ads)) {
            if (index == 1) {
                controller->adNetwork->LoadInter();
            } else {
                controller->adNetwork->LoadRewardedInter();
            }
        }
    } catch (...) {
        // A preload must never stop the game.
    }
}

void KZ_AdEntryPoints::ShowAdInter(KZ_AdsControllerBase* ads, int rewardedInterPercent,
                                   const std::string& sceneName,
                                   const std::function<void()>& showRewardedInterPopup) {
    auto* controller = dynamic_cast<KZ_AdsController*>(ads);
    // Only the nextTimeShowInter interval is tested here; ShowInter tests it again together with
    // the first-show second and level.
    if (!controller || !controller->IsShowInterWhenCheckTime()) return;
    bool inter = controller->adNetwork->IsInter();
    bool rewarded = controller->adNetwork->IsRewardInterReady();
    bool showPopup = false;
    if (!inter && !rewarded) {
        CheckAdInter(ads, rewardedInterPercent);
        return;
    }
    if (inter && rewarded) {
        showPopup = DrawFormat(rewardedInterPercent) == 0;
    } else {
        showPopup = rewarded;
    }
    if (!showPopup) {
        controller->ShowInter(sceneName);
    } else if (showRewardedInterPopup) {
        showRewardedInterPopup();
    }
}

std::unique_ptr<KZ_AppOpenAdManager> KZ_AdEntryPoints::InitAppOpenAd(int openAppAdTimestep) {
    auto manager = std::make_unique<KZ_AppOpenAdManager>();
    // Set before the load starts, so OnDismissed finds the right interval however soon the first
    // ad ends.
    manager->showTimeStepSecond = static_cast<float>(openAppAdTimestep);
    manager->RequestAndLoadAppOpenAd();
    return manager;
}

void KZ_AdEntryPoints::OnApplicationPause(bool paused, KZ_AdsControllerBase* ads,
                                          KZ_AppOpenAdManager* appOpen) {
    if (paused || !appOpen) return;
    // The flag covers a single resume: once cleared here, the following resume reaches
    // ShowAppOpenAd again.
    if (ads && ads->IsAdShowed()) {
        ads->SetIsAdShowed(false);  // the pause was the game's own ad or system screen
        return;
    }
    appOpen->ShowAppOpenAd();
}
