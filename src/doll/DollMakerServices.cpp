/*
 * Routes the doll maker's ads and events either to a replaceable hook or to the service hub. Each
 * call looks at its hook first, and a hook that is set takes over completely; otherwise the hub is
 * looked up anew, so it may appear or go away between calls.
 */
#include "doll/DollMakerServices.h"

#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "platform/log/Log.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsControllerBase.h"

// Created on first use and shared by all callers, so a change through the returned reference
// affects every later call.
DollMakerServices& DollMakerServices::hooks() {
    static DollMakerServices h;
    return h;
}

// Assigning a fresh value empties all the hooks at once, share included.
void DollMakerServices::ResetHooks() {
    hooks() = DollMakerServices{};
}

void DollMakerServices::ShowVideo(const std::string& place, std::function<void()> rewarded) {
    if (hooks().showVideo) {
        hooks().showVideo(place, std::move(rewarded));
        return;
    }
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (!hub || !hub->adsController()) {
        // The reward callback is dropped here without being run.
        ds::Log::Warn("doll maker: no ad controller for the video at {}", place);
        return;
    }
    hub->adsController()->ShowVideo(place, nullptr, nullptr, std::move(rewarded));
}

void DollMakerServices::ShowInter(const std::string& place) {
    if (hooks().showInter) {
        hooks().showInter(place);
        return;
    }
    if (KZ_ServiceHub* hub = KZ_ServiceHub::instance) hub->ShowAdInter(place);
}

void DollMakerServices::LogEvent(const std::string& event, const Params& params) {
    if (hooks().logEvent) {
        hooks().logEvent(event, params);
        return;
    }
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (!hub || !hub->analyticsEvent()) return;
    KZ_AnalyticsEventManager& a = *hub->analyticsEvent();
    const auto& p = params;
    switch (p.size()) {
        case 0:
            a.LogEvent(event);
            break;
        case 1:
            a.LogEvent(event, p[0].first, p[0].second);
            break;
        case 2:
            a.LogEvent(event, p[0].first, p[0].second, p[1].first, p[1].second);
            break;
        // Three or more parameters end up here and only the first three are sent: a list of five
        // loses its last two.
        default:
            a.LogEvent(event, p[0].first, p[0].second, p[1].first, p[1].second, p[2].first,
                       p[2].second);
            break;
    }
}

KZ_UserDataHub* DollMakerServices::Data() {
    return KZ_UserDataHub::instance;
}
