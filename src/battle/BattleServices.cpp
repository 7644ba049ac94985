/*
 * Nothing is cached here: each helper looks its service up again on every call, so a hub that
 * appears or goes later is noticed. Both ad calls go straight to DollMakerServices, which decides
 * when `rewarded` runs.
 */
#include "battle/BattleServices.h"

#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollMakerServices.h"
#include "ui/KZ_SoundManager.h"

namespace BattleServices {

void PlaySound(int index) {
    if (KZ_SoundManager* s = KZ_SoundManager::instance) s->PlaySound(index);
}

KZ_AnalyticsEventManager* Analytics() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    return hub ? hub->analyticsEvent() : nullptr;
}

KZ_UserDataHub* Data() {
    return KZ_UserDataHub::instance;
}

void ShowInter(const std::string& place) {
    DollMakerServices::ShowInter(place);
}

void ShowVideo(const std::string& place, std::function<void()> rewarded) {
    DollMakerServices::ShowVideo(place, std::move(rewarded));
}

}  // namespace BattleServices
