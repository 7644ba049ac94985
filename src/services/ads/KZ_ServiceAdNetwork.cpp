/*
 * Drives four ad formats through one pattern: a Request method creates the ad, attaches handlers
 * that post a step to the main thread, and starts the load. The Handle methods then update the
 * flags and run the stored callbacks. For the full-screen formats, the isRequesting flags and
 * readiness tests stop a second load while one is pending or held. Both rewarded formats are shown
 * through RewardedAdShow, which arms rewardDue_; the reward step or the closed step, whichever
 * runs first, clears it. rewardVideoHandler and screenRewarded are only read on that path, so they
 * must be set before the show.
 */
#include "services/ads/KZ_ServiceAdNetwork.h"

#include <exception>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/ads/AdServices.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/ads/KZ_AdsController.h"
#include "services/ads/KZ_AdsHooks.h"

using ds::AdError;
using ds::AdFormat;
using ds::AdValue;
using ds::Log;

namespace {

// The SDK wants the banner width in points (160 per inch).
int ScreenWidthPoints() {
    // A dpi of zero or less falls back to 160, which makes pixels and points equal. Otherwise 1080
    // pixels at 480 dpi give 360 points, and at 420 dpi 411, because the cast drops the fraction.
    float dpi = ds::Screen::dpi() > 0 ? ds::Screen::dpi() : 160.0f;
    return static_cast<int>(static_cast<float>(ds::Screen::width()) * 160.0f / dpi);
}

}  // namespace

KZ_ServiceAdNetwork::KZ_ServiceAdNetwork(const AdsConfigData& idAds, KZ_AdsController* controller,
                                         std::function<void()> inter, std::function<void()> video,
                                         std::shared_ptr<ds::AdNetwork> network)
    : network_(network ? std::move(network) : ds::AdServices::Get().network),
      self_(std::make_shared<KZ_ServiceAdNetwork*>(this)) {
    isVideoRewarded = true;
    screenRewarded.clear();
    // The test record replaces the given one whole, so no id from idAds is used then. network_ is
    // already set by the initialiser list.
    adsConfig = idAds.enableTestID ? TestConfig(*network_) : idAds;
    adsController = controller;
    onShowInter = std::move(inter);
    onShowVideo = std::move(video);
    analyticsEvent = KZ_AdsHooks::Analytics();
    // Stays last: the completion step leads to LoadVideo, which reads adsConfig, and the later
    // handlers use the callbacks and logger stored above.
    InitAdNetwork();
}

// Nulls the slot behind self_ before anything else, so steps still queued, and those that Destroy
// might cause, find no object and do nothing.
KZ_ServiceAdNetwork::~KZ_ServiceAdNetwork() {
    *self_ = nullptr;
    // Our ads must not call into a freed object; a real SDK would also stop drawing them.
    for (auto* ad : {&_interstitial, &_rewardedAd, &_rewardedInter, &pendingRewardInter_})
        if (*ad) (*ad)->Destroy();
    if (_bannerView) _bannerView->Destroy();
}

AdsConfigData KZ_ServiceAdNetwork::TestConfig(const ds::AdNetwork& network) {
    // Only the ids are filled in. Every other field of the record, enableTestID included, keeps
    // its default.
    ds::AdUnitIds ids = network.TestAdUnitIds();
    AdsConfigData test;
    test.networkAppID = ids.appId;
    test.bannerId.SetID(ids.banner);
    test.interId.SetID(ids.interstitial);
    test.rewardedId.SetID(ids.rewarded);
    test.rewardedInterId.SetID(ids.rewardedInterstitial);
    return test;
}

void KZ_ServiceAdNetwork::Post(const Weak& weak, std::function<void(KZ_ServiceAdNetwork&)> step) {
    // The check happens when the step runs, not when it is queued. The lock fails once self_ is
    // released, and the inner pointer is null once the destructor has begun. Since the step then
    // uses the object directly, the object must be destroyed on the thread that drains the queue.
    KZ_MainThreadDispatcher::Enqueue([weak, step = std::move(step)] {
        auto alive = weak.lock();
        if (alive && *alive) step(**alive);
    });
}

std::function<void(const AdValue&)> KZ_ServiceAdNetwork::PaidHandler(
    const std::string& adType, const std::string& adUnitId,
    std::function<ds::AdResponseInfo()> info) {
    // Everything the handler needs is copied here, and it does not capture this. It can therefore
    // run on an SDK thread without reading the object's members, even while the main thread
    // changes them.
    KZ_AnalyticsEventManager* analytics = analyticsEvent;
    std::string mediation = network_->ShortName();
    return [analytics, adType, adUnitId, mediation, info = std::move(info)](const AdValue& v) {
        std::string adapter;
        // The adapter name is optional: if the lookup throws, it stays empty and the value is
        // still reported.
        try {
            if (info) adapter = info().adapterClassName;
        } catch (...) {
        }
        ReportPaidValue(analytics, v, adUnitId, adapter, mediation, adType);
    };
}

void KZ_ServiceAdNetwork::ReportPaidValue(KZ_AnalyticsEventManager* analytics, const AdValue& value,
                                          const std::string& adUnitId,
                                          const std::string& adapterClassName,
                                          const std::string& mediationNetwork,
                                          const std::string& adType) {
    // A throw skips whatever follows it in this block, so the analytics event goes first and
    // attribution last. A null logger skips only its own event.
    try {
        const char* precision = ds::AdPrecisionName(value.precision);
        if (analytics)
            analytics->LogPaidAdImpression(value.valueMicros, value.currencyCode, precision,
                                           adUnitId, adapterClassName);
        Log::Info(
            "HandleAdPaidEvent received with ad value (in micros):{}, precision: {}, "
            "currency:{} from ad network adapter",
            value.valueMicros, precision, value.currencyCode);
        if (auto attribution = ds::GameServices::Get().attribution) {
            ds::AdRevenue revenue;
            revenue.networkName = adapterClassName;
            revenue.mediationNetwork = mediationNetwork;
            // Micros are millionths of a currency unit: 2500000 becomes 2.5 and 1500 becomes
            // 0.0015. The cast comes before the division, which would otherwise drop the fraction.
            revenue.revenue = static_cast<double>(value.valueMicros) / 1000000.0;
            revenue.currency = "USD";
            revenue.extra = {{"ad_type", adType}};
            attribution->ReportAdRevenue(revenue);
        }
    } catch (...) {
        // A revenue report must never take an ad down with it.
    }
}

// ---- start-up -------------------------------------------------------------------------------

void KZ_ServiceAdNetwork::InitAdNetwork() {
    // Both settings are made before Initialize, so they are in place when the SDK starts.
    network_->SetiOSAppPauseOnBackground(true);
    network_->SetRequestConfiguration(ds::ChildDirectedTreatment::Unspecified);
    network_->Initialize(
        [w = weak()] { Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleInitCompleteAction(); }); });
}

void KZ_ServiceAdNetwork::HandleInitCompleteAction() {
    LoadVideo();
}

// ---- banner -----------------------------------------------------------------------------------

void KZ_ServiceAdNetwork::LoadBanner() {
    // A null controller counts as ads allowed.
    if (adsController && adsController->isNoAds) return;
    RequestBanner();
}

void KZ_ServiceAdNetwork::RequestBanner() {
    ds::AdSize size = network_->AnchoredAdaptiveBannerSize(ScreenWidthPoints());
    auto& bottom = KZ_AdsHooks::hooks().isBannerBottom;
    // Without the hook the banner goes to the bottom; only a hook that answers false moves it to
    // the top.
    ds::AdPosition position = !bottom || bottom() ? ds::AdPosition::Bottom : ds::AdPosition::Top;
    std::shared_ptr<ds::BannerView> banner =
        network_->CreateBanner(adsConfig.bannerId.GetID(), size, position);
    _bannerView = banner;
    // The paid handler is stored in the banner itself. A strong pointer in it would make the
    // banner own itself, and it would never be freed.
    std::weak_ptr<ds::BannerView> weakBanner = banner;
    banner->onLoaded = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleAdLoaded(); });
    };
    // The error is captured by value, because the queued step runs after this notification has
    // returned and its reference may be gone.
    banner->onFailedToLoad = [w = weak()](const AdError& e) {
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.HandleAdFailedToLoad(e); });
    };
    banner->onOpening = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleAdOpened(); });
    };
    banner->onClosed = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleAdClosed(); });
    };
    banner->onLeftApplication = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleAdLeftApplication(); });
    };
    banner->onPaid = PaidHandler("banner", adsConfig.bannerId.GetID(), [weakBanner] {
        auto b = weakBanner.lock();
        return b ? b->GetResponseInfo() : ds::AdResponseInfo{};
    });
    // Loading starts only after every handler is attached, so an immediate answer is not lost.
    banner->Load(CreateAdRequest());
}

void KZ_ServiceAdNetwork::ShowBanner() {
    if (adsController && adsController->isNoAds) return;
    if (_bannerView) _bannerView->Show();
}

void KZ_ServiceAdNetwork::HideBanner() {
    // There is no isNoAds test here, so a banner still on screen when ads are removed can be
    // hidden.
    if (_bannerView) _bannerView->Hide();
}

void KZ_ServiceAdNetwork::DestroyBanner() {
    if (_bannerView) {
        _bannerView->Destroy();
        // The null pointer also tells a loaded step still in the queue that its banner is gone.
        _bannerView.reset();
    }
    // The bar stands behind a banner that is loading too: it goes whether one came or not.
    if (auto& fn = KZ_AdsHooks::hooks().removeBannerBG) fn();
}

void KZ_ServiceAdNetwork::HandleAdLoaded() {
    isLoadErrorBanner = false;
    Log::Info("HandleAdLoaded");
    // Success and failure share this flag, so only the first answer is logged: a failed load
    // followed by a good one gives a single false event.
    if (!requestedBanner) {
        analyticsEvent->LogAdBannerLoad(true);
        requestedBanner = true;
    }
    if (!_bannerView) return;  // destroyed (ads removed) before the answer came
    if (auto& fn = KZ_AdsHooks::hooks().refreshHeightBannerBG) fn(_bannerView->GetHeightInPixels());
}

void KZ_ServiceAdNetwork::HandleAdFailedToLoad(const AdError&) {
    isLoadErrorBanner = true;
    Log::Info("HandleAdFailedToLoad");
    if (!requestedBanner) {
        analyticsEvent->LogAdBannerLoad(false);
        requestedBanner = true;
    }
}

void KZ_ServiceAdNetwork::HandleAdOpened() {
    Log::Info("HandleAdOpened");
    analyticsEvent->LogAdBannerShow();
}

void KZ_ServiceAdNetwork::HandleAdClosed() {
    Log::Info("HandleAdClosed");
}

void KZ_ServiceAdNetwork::HandleAdLeftApplication() {
    Log::Info("HandleAdLeftApplication");
}

// ---- interstitial -----------------------------------------------------------------------------

void KZ_ServiceAdNetwork::LoadInter() {
    if (adsController && adsController->isNoAds) return;
    // RequestInterstitial destroys the held ad, so a loaded one must stop the request here.
    if (IsInter() || isRequestingInter) return;
    RequestInterstitial();
}

bool KZ_ServiceAdNetwork::IsInter() const {
    return _interstitial && _interstitial->IsLoaded();
}

void KZ_ServiceAdNetwork::RequestInterstitial() {
    // Either load answer clears this on the main thread. Until that step has run, further
    // LoadInter calls do nothing.
    isRequestingInter = true;
    if (_interstitial) _interstitial->Destroy();  // a shown one is spent; release its handlers
    std::shared_ptr<ds::FullScreenAd> ad =
        network_->CreateAd(AdFormat::Interstitial, adsConfig.interId.GetID());
    _interstitial = ad;
    std::weak_ptr<ds::FullScreenAd> weakAd = ad;
    ad->onLoaded = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleInterstitialLoaded(); });
    };
    ad->onFailedToLoad = [w = weak()](const AdError& e) {
        Log::Info("HandleInterstitialFailedToLoad");
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.HandleInterstitialFailedToLoad(e); });
    };
    ad->onOpening = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleInterstitialOpened(); });
    };
    ad->onClosed = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleInterstitialClosed(); });
    };
    ad->onLeftApplication = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleInterstitialLeftApplication(); });
    };
    ad->onPaid = PaidHandler("interstitial", adsConfig.interId.GetID(), [weakAd] {
        auto a = weakAd.lock();
        return a ? a->GetResponseInfo() : ds::AdResponseInfo{};
    });
    ad->Load(CreateAdRequest());
}

void KZ_ServiceAdNetwork::ShowInter() {
    if (_interstitial) _interstitial->Show();
}

void KZ_ServiceAdNetwork::ShowInter(std::function<void()> closeInter) {
    closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void KZ_ServiceAdNetwork::ShowInter(std::function<void()> openInter,
                                    std::function<void()> closeInter) {
    // The rewarded formats use these same two handlers, so a later request of another format runs
    // them too unless it stores its own.
    openAdsHandler = std::move(openInter);
    closeAdsHandler = std::move(closeInter);
    ShowInter();
}

void KZ_ServiceAdNetwork::HandleInterstitialLoaded() {
    isRequestingInter = false;
    Log::Info("HandleInterstitialLoaded");
    analyticsEvent->LogAdInterLoad(true);
}

void KZ_ServiceAdNetwork::HandleInterstitialFailedToLoad(const AdError&) {
    isRequestingInter = false;
    // Runs after the flag is cleared, so a hook that calls LoadInter can start a new request at
    // once.
    if (actionInterLoadFailed) actionInterLoadFailed();
    analyticsEvent->LogAdInterLoad(false);
}

void KZ_ServiceAdNetwork::HandleInterstitialOpened() {
    if (openAdsHandler) openAdsHandler();
}

void KZ_ServiceAdNetwork::HandleInterstitialClosed() {
    if (actionInterOnClose) actionInterOnClose();
    if (onShowInter) onShowInter();
    if (closeAdsHandler) closeAdsHandler();
    KZ_AdsHooks::CheckAdInter();
}

void KZ_ServiceAdNetwork::HandleInterstitialLeftApplication() {
    Log::Info("HandleInterstitialLeftApplication");
}

// ---- rewarded video ---------------------------------------------------------------------------

void KZ_ServiceAdNetwork::LoadVideo() {
    if (IsVideo() || isRequestingVideo) return;
    RequestRewardBasedVideo();
}

bool KZ_ServiceAdNetwork::IsVideo() const {
    return _rewardedAd && _rewardedAd->IsLoaded();
}

void KZ_ServiceAdNetwork::RequestRewardBasedVideo() {
    isRequestingVideo = true;
    // LoadVideo is the only caller and returns early for a loaded ad, so the one destroyed here
    // can no longer be shown.
    if (_rewardedAd) _rewardedAd->Destroy();
    std::shared_ptr<ds::FullScreenAd> ad =
        network_->CreateAd(AdFormat::Rewarded, adsConfig.rewardedId.GetID());
    _rewardedAd = ad;
    std::weak_ptr<ds::FullScreenAd> weakAd = ad;
    ad->onLoaded = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdLoaded(); });
    };
    ad->onFailedToLoad = [w = weak()](const AdError& e) {
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdFailedToLoad(e); });
    };
    ad->onOpening = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdOpening(); });
    };
    ad->onFailedToShow = [w = weak()](const AdError& e) {
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdFailedToShow(e); });
    };
    ad->onUserEarnedReward = [w = weak()](const ds::AdReward& r) {
        Post(w, [r](KZ_ServiceAdNetwork& s) { s.HandleUserEarnedReward(r); });
    };
    ad->onClosed = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdClosed(); });
    };
    ad->onPaid = PaidHandler("video", adsConfig.rewardedId.GetID(), [weakAd] {
        auto a = weakAd.lock();
        return a ? a->GetResponseInfo() : ds::AdResponseInfo{};
    });
    ad->Load(CreateAdRequest());
}

void KZ_ServiceAdNetwork::ShowVideo() {
    if (adsController) adsController->isAdShowed = true;
    RewardedAdShow();
}

void KZ_ServiceAdNetwork::HandleRewardedAdLoaded() {
    isRequestingVideo = false;
    Log::Info("HandleRewardedAdLoaded");
}

void KZ_ServiceAdNetwork::HandleRewardedAdFailedToLoad(const AdError&) {
    isRequestingVideo = false;
    if (actionVideoLoadFailed) actionVideoLoadFailed();
    Log::Info("HandleRewardedAdFailedToLoad");
}

void KZ_ServiceAdNetwork::HandleRewardedAdOpening() {
    Log::Info("HandleRewardedAdOpening");
    if (openAdsHandler) openAdsHandler();
}

void KZ_ServiceAdNetwork::HandleRewardedAdFailedToShow(const AdError&) {
    Log::Info("HandleRewardedAdFailedToShow");
}

void KZ_ServiceAdNetwork::HandleUserEarnedReward(const ds::AdReward&) {
    Log::Info("HandleUserEarnedReward");
    EarnedRewardPath();
}

void KZ_ServiceAdNetwork::EarnedRewardPath() {
    // An SDK may report one reward more than once; the player is paid once per ad shown.
    if (!rewardDue_) {
        Log::Info("reward already granted for this ad; the repeat is ignored");
        return;
    }
    // Cleared before the handler runs. A handler that leads back here cannot pay twice, and one
    // that starts another show keeps the flag that show sets.
    rewardDue_ = false;
    if (rewardVideoHandler) rewardVideoHandler();
    // RewardedAdShow sets this to the format really shown, so a video request served by a rewarded
    // interstitial is logged as an interstitial reward.
    if (isVideoRewarded) {
        analyticsEvent->LogAdVideoReward(screenRewarded);
    } else {
        analyticsEvent->LogAdInterRewardPaid(screenRewarded);
    }
}

void KZ_ServiceAdNetwork::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed");
    // Closed before the reward: the player hears why nothing came. The closed ad is let go
    // below, so no reward can follow.
    if (rewardDue_) {
        // A reward step that runs after this finds the flag down and pays nothing, so a show ends
        // either in a reward or in RewardMissed.
        rewardDue_ = false;
        KZ_AdsHooks::RewardMissed();
    }
    if (actionVideoOnClose) actionVideoOnClose();
    if (onShowVideo) onShowVideo();
    if (closeAdsHandler) closeAdsHandler();
    // A dismissed rewarded interstitial comes through here as well; if a video is still loaded,
    // this call does nothing.
    LoadVideo();
}

// ---- rewarded interstitial --------------------------------------------------------------------

void KZ_ServiceAdNetwork::LoadRewardedInter() {
    if (isRequestingRewardInter || (interRewardLoaded && _rewardedInter)) return;
    RequestRewardInter();
}

bool KZ_ServiceAdNetwork::IsRewardInterReady() const {
    // Readiness comes from our own flag, set on the main thread by the load answer, while IsInter
    // and IsVideo ask the ad itself.
    return interRewardLoaded && _rewardedInter;
}

void KZ_ServiceAdNetwork::ShowRewardedInter() {
    isVideoRewarded = false;
    if (adsController) adsController->isAdShowed = true;
    RewardedAdShow();
}

void KZ_ServiceAdNetwork::RequestRewardInter() {
    isRequestingRewardInter = true;
    interRewardLoaded = false;
    if (pendingRewardInter_) pendingRewardInter_->Destroy();
    std::shared_ptr<ds::FullScreenAd> ad =
        network_->CreateAd(AdFormat::RewardedInterstitial, adsConfig.rewardedInterId.GetID());
    // The new ad stays apart from _rewardedInter until it has loaded. A failed load drops only
    // this one and leaves a held ad in place.
    pendingRewardInter_ = ad;
    std::weak_ptr<ds::FullScreenAd> weakAd = ad;
    // The SDK answers the load with the ad or an error; the game takes it on the main thread.
    ad->onLoaded = [w = weak(), weakAd] {
        Post(w, [weakAd](KZ_ServiceAdNetwork& s) {
            if (auto a = weakAd.lock()) s.RewardInterLoadCallback(a, nullptr);
        });
    };
    ad->onFailedToLoad = [w = weak()](const AdError& e) {
        // The pointer refers to the copy inside the step and is valid only during this call, so
        // the callback must not keep it.
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.RewardInterLoadCallback(nullptr, &e); });
    };
    ad->Load(CreateAdRequest());
}

void KZ_ServiceAdNetwork::RewardInterLoadCallback(std::shared_ptr<ds::FullScreenAd> ad,
                                                  const AdError* error) {
    isRequestingRewardInter = false;
    if (error || !ad) {
        interRewardLoaded = false;
        pendingRewardInter_.reset();
        Log::Info("RewardInterLoadCallback failed");
        return;
    }
    // The comparison keeps a repeated answer for the same ad from destroying the ad it delivers.
    if (_rewardedInter && _rewardedInter != ad) _rewardedInter->Destroy();
    _rewardedInter = ad;
    pendingRewardInter_.reset();
    Log::Info("RewardInterLoadCallback success");
    std::weak_ptr<ds::FullScreenAd> weakAd = ad;
    ad->onFailedToShow = [w = weak()](const AdError& e) {
        Post(w, [e](KZ_ServiceAdNetwork& s) { s.HandleAdFailedToPresent(e); });
    };
    ad->onOpening = [w = weak()] { DidPresent(w); };
    ad->onClosed = [w = weak()] {
        Post(w, [](KZ_ServiceAdNetwork& s) { s.HandleAdDidDismiss(); });
    };
    auto paid = PaidHandler("rewarded_inter", adsConfig.rewardedInterId.GetID(), [weakAd] {
        auto a = weakAd.lock();
        return a ? a->GetResponseInfo() : ds::AdResponseInfo{};
    });
    ad->onPaid = [this, paid](const AdValue& v) {
        paid(v);
        HandlePaidEvent(v);
    };
    // Set last, so IsRewardInterReady turns true only when the ad is held and its handlers are
    // attached.
    interRewardLoaded = true;
}

void KZ_ServiceAdNetwork::HandleAdFailedToPresent(const AdError&) {
    Log::Info("HandleRewardedAdFailedToShow");
    Log::Info("Rewarded interstitial ad has failed to present.");
}

void KZ_ServiceAdNetwork::HandleAdDidPresent() {
    DidPresent(weak());
}

// Runs where the SDK delivers it: queues the opening step and writes a console line.
void KZ_ServiceAdNetwork::DidPresent(const Weak& w) {
    Post(w, [](KZ_ServiceAdNetwork& s) {
        if (s.openAdsHandler) s.openAdsHandler();
    });
    Log::Info("Rewarded interstitial ad has presented.");
}

// The earned-reward notification is the only one that pays: this one arrives as soon as the ad
// is on screen, before the player has watched anything.
void KZ_ServiceAdNetwork::HandlePaidEvent(const AdValue&) {
    Log::Info("Rewarded interstitial ad has received a paid event.");
}

void KZ_ServiceAdNetwork::HandleAdDidDismiss() {
    // Queued, so the closed step (which sets the owner's video pause) runs after the
    // interstitial pause below: the video pause is the one that stays.
    Post(weak(), [](KZ_ServiceAdNetwork& s) { s.HandleRewardedAdClosed(); });
    Log::Info("Rewarded interstitial ad has dismissed presentation.");
    KZ_AdsHooks::CheckAdInter();
    if (adsController) adsController->UpdateNextTimeShowInter();
    // The ad can go before the queued closed step runs, since that step uses only the flags, the
    // stored callbacks and the video ad. Dropping it also lets LoadRewardedInter request again.
    if (_rewardedInter) _rewardedInter->Destroy();
    _rewardedInter.reset();
    interRewardLoaded = false;
}

// ---- showing the rewarded formats -------------------------------------------------------------

void KZ_ServiceAdNetwork::ShowRewardedVideoAd() {
    // Armed before Show, so a reward reported at once is not taken for a repeat. The caller must
    // have checked IsVideo, because _rewardedAd is used without a null test.
    rewardDue_ = true;
    _rewardedAd->Show();
    analyticsEvent->LogAdVideoShow(screenRewarded);
}

void KZ_ServiceAdNetwork::ShowRewardedInterAd() {
    rewardDue_ = true;
    // Attached at show time, unlike the other handlers of this format. The caller must have
    // checked that _rewardedInter is not null.
    _rewardedInter->onUserEarnedReward = [w = weak()](const ds::AdReward& r) {
        Post(w, [r](KZ_ServiceAdNetwork& s) { s.HandleUserEarnedReward(r); });
    };
    _rewardedInter->Show();
}

void KZ_ServiceAdNetwork::RewardedAdShow() {
    // Each format stands in for the other. A video request uses a loaded video first, then a held
    // interstitial; an interstitial request goes the other way round. When an interstitial was
    // asked for and neither is there, nothing is shown or logged.
    if (isVideoRewarded) {
        if (IsVideo()) {
            ShowRewardedVideoAd();
            return;
        }
        // Switched before the show, so the reward is logged for the interstitial that replaces the
        // video.
        isVideoRewarded = false;
        if (_rewardedInter) ShowRewardedInterAd();
        analyticsEvent->LogAdInterRewardShow(screenRewarded);  // logged even with none held
        return;
    }
    if (_rewardedInter) {
        ShowRewardedInterAd();
        analyticsEvent->LogAdInterRewardShow(screenRewarded);
    } else if (IsVideo()) {
        // The opposite switch: a video replaces the interstitial, and its reward must be logged as
        // a video reward.
        isVideoRewarded = true;
        ShowRewardedVideoAd();
    }
}
