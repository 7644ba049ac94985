/*
 * Holds one shared set of callbacks that links the ad code to its owners; the helpers test a hook
 * before calling it.
 */
#include "services/ads/KZ_AdsHooks.h"

#include "services/KZ_AnalyticsEventManager.h"

KZ_AdsHooks::Hooks& KZ_AdsHooks::hooks() {
    static Hooks h;
    return h;
}

void KZ_AdsHooks::ResetHooks() {
    hooks() = Hooks{};
}

KZ_AdsControllerBase* KZ_AdsHooks::AdsController() {
    auto& h = hooks();
    return h.adsController ? h.adsController() : nullptr;
}

KZ_AnalyticsEventManager* KZ_AdsHooks::Analytics() {
    // The logger only forwards to the analytics service, so a private one behaves the same.
    static KZ_AnalyticsEventManager own;
    auto& h = hooks();
    KZ_AnalyticsEventManager* hub = h.analyticsEvent ? h.analyticsEvent() : nullptr;
    // Covers a hook that is set but returns null as well, so callers can use the result without a
    // check.
    return hub ? hub : &own;
}

void KZ_AdsHooks::CheckAdInter() {
    if (auto& fn = hooks().checkAdInter) fn();
}

void KZ_AdsHooks::RewardMissed() {
    if (auto& fn = hooks().rewardMissed) fn();
}
