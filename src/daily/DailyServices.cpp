/*
 * Routes what the daily screens ask of the rest of the game to whichever provider is present.
 * Where a request has a hook, the hook is tried first and the call returns, so it replaces the
 * real service instead of adding to it. Otherwise the service hub, user data hub or sound manager
 * is looked up afresh on each call, since no pointer to them is kept here. Config values, the
 * language index and the popup and scene calls have no hook. The calls that open a shared popup
 * first check its holder and template, and report the outcome as a bool.
 */
#include "daily/DailyServices.h"

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DecorePagePrefabs.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_ConfigValues.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "ui/KZ_SoundManager.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

KZ_UserDataHub* Data() {
    return KZ_UserDataHub::instance;
}

KZ_AnalyticsEventManager* Analytics() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    return hub ? hub->analyticsEvent() : nullptr;
}

// Points into the live controller's values instead of copying them, so use the result at once and
// do not store it.
const KZ_ConfigValues* Config() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (!hub || !hub->configController()) return nullptr;
    return &hub->configController()->configValues;
}

}  // namespace

// One shared set, built on first use. It is returned by reference, so assigning a member affects
// later calls from anywhere until ResetHooks runs.
DailyServices::Hooks& DailyServices::hooks() {
    static Hooks h;
    return h;
}

void DailyServices::ResetHooks() {
    hooks() = Hooks{};
}

// The name is looked up before cutting, because CellPicture is given a real sprite and not a
// pointer that may be null. The result is a bare pointer the caller must not delete.
const ds::Sprite* DailyServices::ItemPicture(const std::string& spriteName, int category) {
    const ds::Sprite* sprite = ds::Sprites::Get(spriteName);
    return sprite ? DecorePagePrefabs::CellPicture(*sprite, category).get() : nullptr;
}

void DailyServices::ShowVideo(const std::string& place, std::function<void()> rewarded) {
    if (hooks().showVideo) {
        hooks().showVideo(place, std::move(rewarded));
        return;
    }
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    // Without a controller `rewarded` is dropped uncalled, so a caller must not rely on it to end
    // a waiting state.
    if (!hub || !hub->adsController()) {
        ds::Log::Warn("daily: no ad controller for the video at {}", place);
        return;
    }
    hub->adsController()->ShowVideo(place, nullptr, nullptr, std::move(rewarded));
}

// Exactly one of three routes runs, so the coins are not paid twice. The last one, used when there
// is no user data hub, adds straight to the balance: 120 held and a reward of 50 passes 170 to
// SetCoin.
void DailyServices::CoinReward(int coins) {
    if (hooks().coinReward) {
        hooks().coinReward(coins);
        return;
    }
    if (KZ_UserDataHub* data = Data()) {
        data->OnCoinReward(coins);
        return;
    }
    KZ_GameData::SetCoin(KZ_GameData::coin() + coins);
}

void DailyServices::ReceiveItem(const ds::Sprite* sprite) {
    if (hooks().receiveItem) {
        hooks().receiveItem(sprite);
        return;
    }
    if (KZ_UserDataHub* data = Data()) data->ShowPopupReceiveItem(sprite);
}

void DailyServices::SaveItems() {
    if (hooks().saveItems) {
        hooks().saveItems();
        return;
    }
    if (KZ_UserDataHub* data = Data()) data->SaveItemsData();
}

void DailyServices::PlaySound(int index) {
    if (hooks().playSound) {
        hooks().playSound(index);
        return;
    }
    if (KZ_SoundManager* sound = KZ_SoundManager::instance) sound->PlaySound(index);
}

// With the hook set, the index is passed on even when it is negative, and `label` is left alone. A
// missing line and an empty one both give `fallback`.
std::string DailyServices::Text(int index, const std::string& fallback, ds::Text* label) {
    if (hooks().localizedText) {
        if (std::optional<std::string> text = hooks().localizedText(index); text && !text->empty())
            return *text;
        return fallback;
    }
    // A negative index stands for a text with no table line, so this returns before Tr and leaves
    // the label untouched.
    if (index < 0) return fallback;
    return Tr(index, fallback, label);
}

int DailyServices::LanguageIndex() {
    KZ_Localization* loc = KZ_Localization::instance;
    return loc ? loc->currentLanguageIndex : KZ_Localization::DEFAULT_LANGUAGE_INDEX;
}

bool DailyServices::ShowMoreCoins() {
    KZ_UserDataHub* data = Data();
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    KZ_PopupCache* holder = popups ? popups->popupCacheMoreCoin.get() : nullptr;
    if (!holder || !ds::Resources::HasPrefab(holder->GetTemplatePath())) return false;
    popups->ShowPopupMoreCoin();
    return true;
}

namespace {
// The hook gets the value as text, while the analytics manager gets `number` when there is one.
// Sign-in day 3 thus reaches a hook as "3" and the manager as the integer 3.
void Log(const std::string& event, const std::string& param, const std::string& value,
         std::optional<int> number = std::nullopt) {
    if (auto& log = DailyServices::hooks().logEvent) {
        log(event, param, value);
        return;
    }
    KZ_AnalyticsEventManager* a = Analytics();
    if (!a) return;
    if (number)
        a->LogEvent(event, param, *number);
    else
        a->LogEvent(event, param, value);
}
}  // namespace

void DailyServices::LogSigninTapped(int day) {
    Log("popup_daily_signin_tapped", "day_signin", std::to_string(day), day);
}

void DailyServices::LogStartSpin(const std::string& actionType) {
    Log("start_spin", "action_type", actionType);
}

void DailyServices::LogSpinRewarded(const std::string& rewardType) {
    Log("spin_rewarded", "reward_type", rewardType);
}

void DailyServices::LogQuestSkip(const std::string& taskType) {
    Log("ad_rewarded_quest_skip", "task_type", taskType);
}

// A default-constructed KZ_ConfigValues supplies the fallback, so the default is not repeated
// here.
int DailyServices::QuestCoinReward() {
    const KZ_ConfigValues* c = Config();
    return c ? c->quest_coinReward : KZ_ConfigValues{}.quest_coinReward;
}

int DailyServices::SpinPrice() {
    const KZ_ConfigValues* c = Config();
    return c ? c->spin_price : KZ_ConfigValues{}.spin_price;
}

std::vector<float> DailyServices::SpinPercent() {
    const KZ_ConfigValues* c = Config();
    return c ? c->spin_percent : KZ_ConfigValues{}.spin_percent;
}

KZ_PopupCache* DailyServices::Holder(Popup popup) {
    KZ_UserDataHub* data = Data();
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    if (!popups) return nullptr;
    switch (popup) {
        case Popup::daily:
            return popups->popupCacheDaily.get();
        case Popup::spin:
            return popups->popupCacheSpin.get();
        case Popup::wardrobe:
            return popups->popupCacheWardrobe.get();
        case Popup::store:
            return popups->popupCacheStore.get();
        case Popup::quest:
            return popups->popupCacheQuest.get();
    }
    // Reached only by a value outside the enum. The switch has no default case, so compilers can
    // warn when a new popup is not handled.
    return nullptr;
}

bool DailyServices::Exists(Popup popup) {
    KZ_PopupCache* holder = Holder(popup);
    return holder && ds::Resources::HasPrefab(holder->GetTemplatePath());
}

bool DailyServices::Open(Popup popup) {
    if (!Exists(popup)) {
        ds::Log::Info("daily: that popup is not part of the game yet");
        return false;
    }
    KZ_PopupCache* holder = Holder(popup);
    if (holder->view()->activeSelf()) {
        holder->OnShow();  // already open (a hide may be running): show it again
    } else {
        holder->view()->SetActive(true);
    }
    return true;
}

bool DailyServices::OpenGallery() {
    KZ_UserDataHub* data = Data();
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    KZ_PopupCache* holder = popups ? popups->popupCacheGallery.get() : nullptr;
    if (!holder || !ds::Resources::HasPrefab(holder->GetTemplatePath())) {
        ds::Log::Info("daily: the gallery is not part of the game yet");
        return false;
    }
    popups->ShowGallery(false);
    return true;
}

bool DailyServices::OpenWardrobe() {
    KZ_UserDataHub* data = Data();
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    if (!popups || !Exists(Popup::wardrobe)) {
        ds::Log::Info("daily: the wardrobe is not part of the game yet");
        return false;
    }
    // Through the controller: a bare show would leave the doll list switched off.
    popups->DisplayWardrobe(false);
    return true;
}

void DailyServices::OpenDollMaker(int itemTab) {
    KZ_UserDataHub* data = Data();
    if (!data) return;
    // Set before the load is requested, so the choice is already in place for the new scene. Tab 0
    // is a valid choice; only negative values keep the old one.
    if (itemTab >= 0) data->selectedCharacterItemTab = itemTab;
    data->LoadToScene(KZ_SceneType::character, 1);
}
