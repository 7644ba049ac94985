/*
 * Applies the interstitial pacing and passes ad requests on to the ad network service it owns.
 * ShowInter and the video calls go out through adNetwork, and the service reports back through
 * OnShowInter and OnShowVideo, which raise the stored counters and send milestone events. The
 * shared value is nextTimeShowInter: interstitials, rewarded videos and outside callers all move
 * it, and both ShowInter and IsShowInterWhenCheckTime read it. The no-ads flag is cached in
 * isNoAds and blocks banners and interstitials, not rewarded videos.
 */
#include "services/ads/KZ_AdsController.h"

#include "core/KZ_ServiceData.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/AdsPrefabs.h"
#include "services/ads/KZ_AdsHooks.h"
#include "services/ads/KZ_VideoLoadingPopup.h"

KZ_AdsController::KZ_AdsController(const AdsConfigData& config, const RemoteConfigData& remote,
                                   std::shared_ptr<ds::AdNetwork> network)
    : adsConfig(config), remoteConfig(remote), network_(std::move(network)) {
    // A cached copy of the stored flag; OnRemoveAds and RefreshNoAds bring it up to date.
    isNoAds = KZ_ServiceData::noAds();
    AdsPrefabs::EnsureRegistered();
    InitAd();
}

KZ_AdsController::~KZ_AdsController() = default;

float KZ_AdsController::Now() {
    return static_cast<float>(ds::Time::time());
}

void KZ_AdsController::InitAd() {
    // Passing network_ without moving it keeps the controller's own share, so a second InitAd
    // would build the new service on the same network.
    adNetwork = std::make_unique<KZ_ServiceAdNetwork>(
        adsConfig, this, [this] { OnShowInter(); }, [this] { OnShowVideo(); }, network_);
}

void KZ_AdsController::ShowBanner() {
    if (!isNoAds) adNetwork->LoadBanner();
}

void KZ_AdsController::HideBanner() {
    adNetwork->DestroyBanner();
}

void KZ_AdsController::OnRemoveAds() {
    // Both the stored and the cached flag are set, so a later RefreshNoAds reads the same answer.
    KZ_ServiceData::SetNoAds(true);
    isNoAds = true;
    HideBanner();
}

void KZ_AdsController::RefreshNoAds() {
    isNoAds = KZ_ServiceData::noAds();
}

void KZ_AdsController::ShowInter(const std::string& screenPosition) {
    if (isNoAds) return;
    float now = Now();
    if (now < static_cast<float>(remoteConfig.interFirstShowSecond)) return;
    if (GetCurrentLevel() < remoteConfig.interFirstShowLevel) return;
    if (now < nextTimeShowInter) return;
    if (!adNetwork->IsInter()) {
        adNetwork->LoadInter();
        return;
    }
    // Set before the ad opens, because opening it may pause the app and the next resume looks at
    // this flag to hold back the app-open ad.
    isAdShowed = true;
    // The interval counts from this callback, not from the request: at 100 s with an interTimestep
    // of 30, the next interstitial waits until 130 s. The place is captured by copy because the
    // caller's string may be gone by then.
    adNetwork->ShowInter([this, screenPosition] {
        KZ_AdsHooks::Analytics()->LogAdInterShow(screenPosition);
        nextTimeShowInter = Now() + static_cast<float>(remoteConfig.interTimestep);
    });
}

void KZ_AdsController::ShowVideo(const std::string& screenPosition, std::function<void()> open,
                                 std::function<void()> close, std::function<void()> rewarded) {
    // The mark and the place go on the service first, because ShowVideoWithLoading shows the video
    // at once when one is loaded.
    adNetwork->isVideoRewarded = true;
    adNetwork->screenRewarded = screenPosition;
    ShowVideoWithLoading(std::move(open), std::move(close), std::move(rewarded));
}

void KZ_AdsController::ShowVideoWithLoading(std::function<void()> open, std::function<void()> close,
                                            std::function<void()> rewarded) {
    // Stored before either branch, so a video that has to load first finds the same callbacks as
    // one that is ready.
    AddHandlerForAdNetwork(adNetwork.get(), std::move(open), std::move(close), std::move(rewarded));
    if (adNetwork->IsVideo()) {
        adNetwork->ShowVideo();
        return;
    }
    if (KZ_VideoLoadingPopup* popup = KZ_VideoLoadingPopup::Instance()) {
        popup->DisplayVideoLoading(true);
    } else {
        ds::Log::Warn("ads: no video-loading overlay to wait for the rewarded video");
        // Without an overlay this only starts a load; nothing is shown by this call.
        LoadVideoInPoupLoadingAds();
    }
}

void KZ_AdsController::AddHandlerForAdNetwork(KZ_ServiceAdNetwork* ad, std::function<void()> open,
                                              std::function<void()> close,
                                              std::function<void()> rewarded) {
    if (!ad) return;
    // Empty callbacks are stored too, so a handler from an earlier request cannot run for this
    // one.
    ad->openAdsHandler = std::move(open);
    ad->closeAdsHandler = std::move(close);
    ad->rewardVideoHandler = std::move(rewarded);
}

void KZ_AdsController::LoadVideoInPoupLoadingAds() {
    adNetwork->LoadVideo();
}

void KZ_AdsController::UpdateNextTimeShowInter() {
    nextTimeShowInter = Now() + static_cast<float>(remoteConfig.interTimestep);
}

void KZ_AdsController::UpdateNextTimeShowInter(float time) {
    nextTimeShowInter = Now() + time;
}

bool KZ_AdsController::IsShowInterWhenCheckTime() const {
    // Equality passes; with the starting value of 5 this is false for the first five seconds
    // unless the time has been moved.
    return Now() >= nextTimeShowInter;
}

bool KZ_AdsController::IsAvailableFirstTimeShowInter() const {
    return Now() >= static_cast<float>(remoteConfig.interFirstShowSecond);
}

void KZ_AdsController::OnShowInter() {
    UpdateInterCount();
}

void KZ_AdsController::OnShowVideo() {
    UpdateVideoCount();
    // Replaces the earlier deadline instead of adding to it: a close at 100 s with an
    // interVideoTimestep of 30 gives 130, whatever stood there before.
    nextTimeShowInter = Now() + static_cast<float>(remoteConfig.interVideoTimestep);
}

void KZ_AdsController::UpdateInterCount() {
    KZ_ServiceData::SetInterCount(KZ_ServiceData::interCount() + 1);
    int n = KZ_ServiceData::interCount();
    KZ_AnalyticsEventManager* analytics = KZ_AdsHooks::Analytics();
    // The attribution event is nested inside the milestone test, so a count must pass both checks
    // to send it.
    if (KZ_AnalyticsEventManager::IsAdCountMilestone(n)) {
        analytics->LogEventInterCountPerday(std::to_string(n));
        if (KZ_AnalyticsEventManager::IsAttributionAdCount(n))
            analytics->SendAttributionEvent("campaign_ad_view_inter_" + std::to_string(n));
    }
    // Runs after the new count is stored, since the total is read back from both stored counters.
    SendAdCountTotal();
}

void KZ_AdsController::UpdateVideoCount() {
    KZ_ServiceData::SetVideoCount(KZ_ServiceData::videoCount() + 1);
    int n = KZ_ServiceData::videoCount();
    KZ_AnalyticsEventManager* analytics = KZ_AdsHooks::Analytics();
    if (KZ_AnalyticsEventManager::IsAdCountMilestone(n)) {
        analytics->LogEventVideoCountPerday(std::to_string(n));
        if (KZ_AnalyticsEventManager::IsAttributionAdCount(n))
            analytics->SendAttributionEvent("campaign_ad_view_video_" + std::to_string(n));
    }
    SendAdCountTotal();
}

void KZ_AdsController::SendAdCountTotal() {
    // Two videos and three interstitials give 5. Each caller raises one counter by one just before
    // this, so the total moves in single steps and does not jump over a milestone.
    int t = KZ_ServiceData::videoCount() + KZ_ServiceData::interCount();
    if (!KZ_AnalyticsEventManager::IsAdCountMilestone(t)) return;
    KZ_AnalyticsEventManager* analytics = KZ_AdsHooks::Analytics();
    analytics->LogEventAdsPerday(std::to_string(t));
    if (KZ_AnalyticsEventManager::IsAttributionAdCount(t))
        analytics->SendAttributionEvent("campaign_ad_view_total_" + std::to_string(t));
}
