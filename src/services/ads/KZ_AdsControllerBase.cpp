/*
 * Stands in for a rewarded video without an ad: the callbacks run in turn before ShowVideo
 * returns.
 */
#include "services/ads/KZ_AdsControllerBase.h"

#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsHooks.h"

void KZ_AdsControllerBase::ShowVideo(const std::string& screenPosition, std::function<void()> open,
                                     std::function<void()> close, std::function<void()> rewarded) {
    KZ_AnalyticsEventManager* analytics = KZ_AdsHooks::Analytics();
    // Each callback is tested because calling an empty std::function throws.
    if (open) open();
    analytics->LogAdVideoShow(screenPosition);
    if (close) close();
    if (rewarded) rewarded();
    analytics->LogAdVideoReward(screenPosition);
}
