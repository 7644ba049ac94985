// What the ad code needs from the service hub and the user data manager, which own it and are
// built beside it. The hub and the manager fill these when they start and clear them when they
// go away; an empty hook is skipped (or falls back as noted), so the ad code runs in tests
// without either.
#pragma once
#include <functional>

namespace ds {
struct Sprite;
}
class KZ_AdsControllerBase;
class KZ_AnalyticsEventManager;

class KZ_AdsHooks {
  public:
    struct Hooks {
        // ---- the service hub (KZ_ServiceHub) --------------------------------------------------
        // instance->adsController (the popups and the loading overlay ask it for videos).
        std::function<KZ_AdsControllerBase*()> adsController;
        // instance->analyticsEvent; empty: a logger of the ad code's own (it holds no state).
        std::function<KZ_AnalyticsEventManager*()> analyticsEvent;
        // instance->CheckAdInter(): preload the next interstitial or rewarded interstitial.
        std::function<void()> checkAdInter;

        // ---- the user data manager (KZ_UserDataHub) ----------------------------------------
        // The banner goes at the bottom (configController.isBannerBottom); empty: bottom.
        std::function<bool()> isBannerBottom;
        // RefreshHeightBannerBG(pixels): size the bar behind a banner that has just loaded.
        std::function<void(float bannerHeightPixels)> refreshHeightBannerBG;
        // The banner is off the screen for good (ads removed): take the bar behind it away too.
        std::function<void()> removeBannerBG;
        // StartGame(): the first app-open ad was dismissed or failed, or ads are removed.
        std::function<void()> startGame;
        // isGameStarted: the start sequence has run (a later launch ad is skipped).
        std::function<bool()> isGameStarted;
        // OnCoinReward(value): the coin popup and the coins.
        std::function<void(int value)> onCoinReward;
        // ShowPopupReceiveItem(sprite): the received-item popup.
        std::function<void(const ds::Sprite* itemSprite)> showPopupReceiveItem;
        // SaveItemsData(): write the unlocked-item record after an unlock.
        std::function<void()> saveItemsData;
        // A rewarded ad was closed before its reward: tell the player, kindly, why nothing came.
        std::function<void()> rewardMissed;
    };
    static Hooks& hooks();
    // Empties every hook (tests, teardown of the hub).
    static void ResetHooks();

    // The hub's ad controller, or null.
    static KZ_AdsControllerBase* AdsController();
    // The hub's logger, or the ad code's own.
    static KZ_AnalyticsEventManager* Analytics();
    // Asks the hub to preload; nothing without a hub.
    static void CheckAdInter();
    static void RewardMissed();
};
