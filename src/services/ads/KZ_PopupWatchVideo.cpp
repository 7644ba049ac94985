/*
 * Logs each showing of the popup. A tap on yes requests a rewarded video, whose reward callback
 * runs the optional action and then counts the quest.
 */
#include "services/ads/KZ_PopupWatchVideo.h"

#include "core/KZ_GameData.h"
#include "platform/log/Log.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "services/ads/KZ_AdsHooks.h"

void KZ_PopupWatchVideo::OnEnable() {
    KZ_AdsHooks::Analytics()->LogPopupShowWatchVideo();
}

void KZ_PopupWatchVideo::OnYesTapped() {
    KZ_AdsControllerBase* ads = KZ_AdsHooks::AdsController();
    if (!ads) {
        ds::Log::Warn("watch video: no ad controller");
        return;
    }
    ds::Ref<KZ_PopupWatchVideo> self = this;
    ads->ShowVideo("popup_video", nullptr, nullptr, [self] {
        // The quest counts even when the ref reads null by then.
        if (KZ_PopupWatchVideo* p = self.get())
            if (p->adRewardAction) p->adRewardAction();
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    });
}
