#include "battle/BattleServices.h"

#include "core/hub/KZ_GameService.h"
#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollMakerServices.h"
#include "ui/KZ_SoundManager.h"

namespace BattleServices {

void PlaySound(int index) {
    if (KZ_SoundManager* s = KZ_SoundManager::instance) s->PlaySound(index);
}

KZ_AnalyticsEventManager* Analytics() {
    KZ_GameService* hub = KZ_GameService::instance;
    return hub ? hub->analyticsEvent() : nullptr;
}

KZ_UserDataManager* Data() {
    return KZ_UserDataManager::instance;
}

void ShowInter(const std::string& place) {
    DollMakerServices::ShowInter(place);
}

void ShowVideo(const std::string& place, std::function<void()> rewarded) {
    DollMakerServices::ShowVideo(place, std::move(rewarded));
}

}  // namespace BattleServices
