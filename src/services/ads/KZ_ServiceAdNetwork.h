// The game's only contact with the ad network SDK (ds::AdServices' network). It holds one
// banner, one interstitial, one rewarded video and one rewarded interstitial at a time, loads
// them, shows them when the ad controller asks, turns the SDK's notifications into the game's
// callbacks, counters and events, and reports every paid impression. The controller
// (KZ_AdsController) decides when an ad may show; this class only decides how.
//
// Threads: the SDK notifies on its own threads. Every step that touches the game is queued on
// the main-thread dispatcher (KZ_MainThreadDispatcher) and runs at its next drain; only the
// paid-value reports (analytics and attribution accept any thread) and a few console lines run
// where the SDK delivers them. Queued steps check that this object still exists.
//
// One reward per show: the reward callback (rewardVideoHandler) runs from the earned-reward
// notification only, and at most once for each ad put on screen, however often the SDK
// reports the reward. The paid-value notification of a rewarded interstitial never pays.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/AdsConfigData.h"
#include "platform/services/ads/AdNetwork.h"

class KZ_AdsController;
class KZ_AnalyticsEventManager;

class KZ_ServiceAdNetwork {
  public:
    // Stores the owner and its two counters' callbacks, takes the test ids of the network when
    // idAds.enableTestID is set, takes the hub's logger and initialises the SDK. `network`
    // null: the current one of ds::AdServices.
    KZ_ServiceAdNetwork(const AdsConfigData& idAds, KZ_AdsController* controller,
                        std::function<void()> inter, std::function<void()> video,
                        std::shared_ptr<ds::AdNetwork> network = nullptr);
    ~KZ_ServiceAdNetwork();
    KZ_ServiceAdNetwork(const KZ_ServiceAdNetwork&) = delete;
    KZ_ServiceAdNetwork& operator=(const KZ_ServiceAdNetwork&) = delete;

    // The record with the network's sample ids in every format (and its app id).
    static AdsConfigData TestConfig(const ds::AdNetwork& network);

    // ---- state ------------------------------------------------------------------------------
    KZ_AdsController* adsController = nullptr;
    AdsConfigData adsConfig;
    std::function<void()> onShowInter;  // after every interstitial close (the owner counts it)
    std::function<void()> onShowVideo;  // after every rewarded close (count and video pause)
    // The current request's callbacks; set per request and kept after use.
    std::function<void()> openAdsHandler, closeAdsHandler, rewardVideoHandler;
    // Optional hooks on those occasions; nothing sets them yet.
    std::function<void()> actionVideoLoadFailed, actionVideoOnClose, actionInterLoadFailed,
        actionInterOnClose;
    bool isVideoRewarded = true;  // the current reward request is a video (else a rewarded inter)
    std::string screenRewarded;   // place of the current reward request ("screen_name")
    bool isLoadErrorBanner = false;
    bool requestedBanner = false;  // the first banner load result of the run was logged
    bool isRequestingInter = false;
    bool isRequestingVideo = false;
    bool isRequestingRewardInter = false;
    bool interRewardLoaded = false;
    std::shared_ptr<ds::BannerView> _bannerView;
    std::shared_ptr<ds::FullScreenAd> _interstitial, _rewardedAd, _rewardedInter;
    KZ_AnalyticsEventManager* analyticsEvent = nullptr;

    // ---- operations ---------------------------------------------------------------------------
    // Pause while a full-screen ad is up, child-directed "unspecified", then start the SDK.
    void InitAdNetwork();
    // The SDK is ready: preload the rewarded video.
    void HandleInitCompleteAction();
    // A default request with no extras.
    ds::AdRequest CreateAdRequest() const { return {}; }

    // Requests the banner unless ads are removed (a new view on every call).
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool IsLoadBannerError() const { return isLoadErrorBanner; }

    // Requests an interstitial unless ads are removed, one is loaded or one is on its way.
    void LoadInter();
    bool IsInter() const;
    // Stores the given callbacks (the others keep theirs) and shows the interstitial.
    void ShowInter();
    void ShowInter(std::function<void()> closeInter);
    void ShowInter(std::function<void()> openInter, std::function<void()> closeInter);

    // Requests a rewarded video unless one is loaded or on its way (ads removed or not).
    void LoadVideo();
    bool IsVideo() const;
    // Marks the owner's isAdShowed and shows the rewarded format that fits (RewardedAdShow).
    void ShowVideo();
    // Requests a rewarded interstitial unless one is on its way or held.
    void LoadRewardedInter();
    bool IsRewardInterReady() const;
    // The same as ShowVideo for a rewarded interstitial.
    void ShowRewardedInter();
    // Shows a rewarded video or a rewarded interstitial, whichever was asked for and is there,
    // and logs "ad_video_show" or "ad_interreward_show".
    void RewardedAdShow();

    // ---- the SDK's notifications, as the game handles them (main thread) ----------------------
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const ds::AdError& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const ds::AdError& error);
    void HandleInterstitialOpened();
    // In order: actionInterOnClose, onShowInter (count), closeAdsHandler, the hub's preload.
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const ds::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const ds::AdError& error);
    // In order: actionVideoOnClose, onShowVideo (count, video pause), closeAdsHandler, LoadVideo.
    void HandleRewardedAdClosed();
    // The earned-reward path: rewardVideoHandler at most once per ad shown, then
    // "ad_video_reward" or "ad_interreward_paid".
    void HandleUserEarnedReward(const ds::AdReward& reward);
    // The rewarded interstitial's load answer: `ad` on success, `error` otherwise.
    void RewardInterLoadCallback(std::shared_ptr<ds::FullScreenAd> ad, const ds::AdError* error);
    void HandleAdFailedToPresent(const ds::AdError& error);
    // Queues the opening step (openAdsHandler) and writes its console line; any thread.
    void HandleAdDidPresent();
    // Queues the closed step, asks the hub to preload, restarts the interstitial pause and
    // drops the ad; the queued closed step then sets the video pause, which stays.
    void HandleAdDidDismiss();
    // The rewarded interstitial's paid notification: a console line only (it pays no reward).
    void HandlePaidEvent(const ds::AdValue& value);

    // The paid-value report of every format ("paid_ad_impression", console, attribution
    // revenue with "ad_type"). Any thread; touches no state of this object; errors swallowed.
    static void ReportPaidValue(KZ_AnalyticsEventManager* analytics, const ds::AdValue& value,
                                const std::string& adUnitId, const std::string& adapterClassName,
                                const std::string& mediationNetwork, const std::string& adType);

    // The network in use.
    ds::AdNetwork& network() const { return *network_; }

  private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestRewardInter();
    // The earned-reward path: the reward callback once per show, then the reward event.
    void EarnedRewardPath();
    void ShowRewardedVideoAd();
    void ShowRewardedInterAd();
    // A handle that SDK callbacks hold instead of `this`: it reads null once this is gone.
    using Weak = std::weak_ptr<KZ_ServiceAdNetwork*>;
    Weak weak() const { return self_; }
    // Runs `step` on the main thread at the next drain if the object still exists then.
    static void Post(const Weak& weak, std::function<void(KZ_ServiceAdNetwork&)> step);
    static void DidPresent(const Weak& weak);
    // The paid-value handler for `ad_type`, for an ad of `adUnitId`.
    std::function<void(const ds::AdValue&)> PaidHandler(const std::string& adType,
                                                        const std::string& adUnitId,
                                                        std::function<ds::AdResponseInfo()> info);

    std::shared_ptr<ds::AdNetwork> network_;
    // A reward is owed for the ad on screen (set when one is put on screen, cleared when paid).
    bool rewardDue_ = false;
    std::shared_ptr<ds::FullScreenAd> pendingRewardInter_;  // loading, not yet held
    std::shared_ptr<KZ_ServiceAdNetwork*> self_;            // queued steps hold it weakly
};
