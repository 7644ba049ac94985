/*
 * Holds the player's dolls, photos and unlocked items in memory, runs the loading bar between
 * scenes, and starts the game. Awake arms a fallback timer; the game then starts through the ads'
 * startGame hook or through that timer, and StartGame loads the records, moves to the main scene
 * behind the bar and runs the daily checks. Edits go to the selected doll or photo and reach the
 * stored records through the save methods. The banner methods share isBannerBottom and
 * scaleFactor, which are set before the bars are sized.
 */
#include "core/hub/KZ_UserDataManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/KZ_DailyReset.h"
#include "core/KZ_GameData.h"
#include "core/KZ_RecordStore.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceData.h"
#include "core/KZ_Utilities.h"
#include "core/hub/KZ_GameService.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SystemDialogPresenter.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/KZ_SocialEventManager.h"
#include "services/ads/KZ_AdsHooks.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_UserDataManager* KZ_UserDataManager::instance = nullptr;

namespace {

// The hub's logger, or a private one while there is no hub (the logger holds no state).
KZ_AnalyticsEventManager& Analytics() {
    // Function-local, so it is built the first time any event is logged, and it then stays for the
    // rest of the run.
    static KZ_AnalyticsEventManager own;
    KZ_AnalyticsEventManager* hub =
        KZ_GameService::instance ? KZ_GameService::instance->analyticsEvent() : nullptr;
    return hub ? *hub : own;
}

void LogSocial(const std::string& eventName) {
    if (KZ_SocialEventManager::instance) KZ_SocialEventManager::instance->LogEvent(eventName);
}

}  // namespace

// ---- life cycle ------------------------------------------------------------------------------

void KZ_UserDataManager::Awake() {
    // A copy leaves before it touches the hooks, the timer or the lists, so the first manager
    // keeps its state.
    if (instance != nullptr && instance != this) {
        ds::Destroy(view());
        return;
    }
    instance = this;
    KZ_UserDataHub::instance = this;
    ds::DontDestroyOnLoad(view()->root());
    FillHooks();
    // The ads normally start the game; this covers an ad that never answers.
    ScheduleForceStart(kForceStartDelay);
    GetListEnemyName();
    userSession = KZ_GameData::userSession();
    userActiveDay = KZ_GameData::userActiveDay();
}

// Looks for the canvas on this view first, then below its first child. If neither has one,
// scaleFactor keeps its earlier value, which RefreshHeightBannerBG checks before it divides by it.
void KZ_UserDataManager::Start() {
    if (instance != this) return;
    ds::Canvas* canvas = GetComponent<ds::Canvas>();
    if (!canvas && view()->child(0))
        canvas = view()->child(0)->GetComponentInChildren<ds::Canvas>(true);
    if (canvas) scaleFactor = canvas->scaleFactor();
}

void KZ_UserDataManager::ScheduleForceStart(float delay) {
    // The due time is noted next to the timer because OnApplicationPause needs it to work out how
    // much of the delay is left.
    live_.forceStartDue = ds::Time::time() + delay;
    Invoke("ForceStartGame", delay, [this] { ForceStartGame(); });
}

// Stops the fallback clock while the app is in the background. With a 10 s delay and a pause after
// 4 s, 6 s are put aside and the timer is armed again with 6 s on return, however long the pause
// was.
void KZ_UserDataManager::OnApplicationPause(bool paused) {
    if (instance != this) return;
    if (paused) {
        // No timer pending means the game has started or the rest of the delay is already put
        // aside; either way there is nothing to store.
        if (!IsInvoking("ForceStartGame")) return;
        // Clamped at 0 because a negative value means "nothing put aside": an overdue timer would
        // otherwise not be armed again on return.
        live_.forceStartRemaining = std::max(0.0, live_.forceStartDue - ds::Time::time());
        CancelInvoke("ForceStartGame");
    } else if (live_.forceStartRemaining >= 0) {
        float remaining = static_cast<float>(live_.forceStartRemaining);
        live_.forceStartRemaining = -1;
        ScheduleForceStart(remaining);
    }
}

void KZ_UserDataManager::OnDestroy() {
    if (instance != this) return;
    // Stop the bar first, so its callbacks do not go on running for a manager that is being
    // destroyed.
    if (live_.loading) live_.loading->Kill();
    ClearHooks();
    instance = nullptr;
    if (KZ_UserDataHub::instance == this) KZ_UserDataHub::instance = nullptr;
}

// The callbacks capture nothing and test `instance` on each call, so they hold no pointer to a
// manager that may be gone. Each hook set here must also be reset in ClearHooks.
void KZ_UserDataManager::FillHooks() {
    KZ_GameData::hooks().addUnlockedItemData = [](int decoreId, int itemId) {
        if (instance) instance->AddUnlockedItemData(decoreId, itemId);
    };
    KZ_RemoteConfigController::targets().setEnablePopupTipInter = [](bool enabled) {
        if (instance) instance->enablePopupTipInter = enabled;
    };
    KZ_AdsHooks::Hooks& ads = KZ_AdsHooks::hooks();
    // Without a manager the banner counts as being at the bottom.
    ads.isBannerBottom = [] { return instance ? instance->isBannerBottom : true; };
    ads.refreshHeightBannerBG = [](float height) {
        if (instance) instance->RefreshHeightBannerBG(height);
    };
    ads.removeBannerBG = [] {
        if (instance) instance->RemoveBannerBG();
    };
    // Every app-open path that starts the game means the first start; one that comes after
    // the game already started (a load that fails after the fallback, still in the splash
    // scene) would run the daily reset and the start counters a second time.
    ads.startGame = [] {
        if (instance && !instance->isGameStarted) instance->StartGame();
    };
    ads.isGameStarted = [] { return instance && instance->isGameStarted; };
    ads.onCoinReward = [](int value) {
        if (instance) instance->OnCoinReward(value);
    };
    ads.showPopupReceiveItem = [](const ds::Sprite* sprite) {
        if (instance) instance->ShowPopupReceiveItem(sprite);
    };
    ads.saveItemsData = [] {
        if (instance) instance->SaveItemsData();
    };
    ads.rewardMissed = [] {
        if (instance) instance->ShowRewardMissed();
    };
}

void KZ_UserDataManager::ShowRewardMissed() {
    if (toast) toast->Show(kTextRewardMissed);
}

void KZ_UserDataManager::ClearHooks() {
    KZ_GameData::hooks().addUnlockedItemData = nullptr;
    KZ_RemoteConfigController::targets().setEnablePopupTipInter = nullptr;
    KZ_AdsHooks::Hooks& ads = KZ_AdsHooks::hooks();
    ads.isBannerBottom = nullptr;
    ads.refreshHeightBannerBG = nullptr;
    ads.removeBannerBG = nullptr;
    ads.startGame = nullptr;
    ads.isGameStarted = nullptr;
    ads.onCoinReward = nullptr;
    ads.showPopupReceiveItem = nullptr;
    ads.saveItemsData = nullptr;
    ads.rewardMissed = nullptr;
}

// ---- records and selection -------------------------------------------------------------------

void KZ_UserDataManager::SetSelectedCharacter(const KZ_CharacterDecoreData& data) {
    m_selectedCharacter = data;
    KZ_GameData::SetSelectedCharacterId(data.characterId);
}

void KZ_UserDataManager::SetSelectedPhoto(const ImageDecoreData& data) {
    m_selectedPhoto = data;
}

// The pointer leads into the list itself, so edits through it change the saved entry. Adding or
// removing a doll can move the entries: do not keep the pointer across SaveNewCharacter or
// RemoveCharacter.
KZ_CharacterDecoreData* KZ_UserDataManager::GetCharacterDataWithId(int id) {
    for (KZ_CharacterDecoreData& c : m_userData.listCharacters)
        if (c.characterId == id) return &c;
    return nullptr;
}

void KZ_UserDataManager::ChangeDataBackgroundColor(ds::Color color) {
    m_selectedPhoto.bgColor = color;
}

// ---- loading and saving ----------------------------------------------------------------------

void KZ_UserDataManager::LoadData() {
    KZ_RecordStore::LoadUserData(m_userData);
}

void KZ_UserDataManager::LoadImageDecoreData() {
    KZ_RecordStore::LoadUserDecoreData(m_userDecoreData);
    LoadUserItemData();
}

void KZ_UserDataManager::LoadUserItemData() {
    KZ_RecordStore::LoadUserItemData(m_userItemManager);
}

void KZ_UserDataManager::SaveData() {
    KZ_RecordStore::SaveUserData(m_userData);
}

void KZ_UserDataManager::SaveItemsData() {
    KZ_RecordStore::SaveUserItemData(m_userItemManager);
}

// The image id decides between replacing and adding. An unknown photo is added when isAddNew is
// set, and just that case raises the two photo counters. With isAddNew false an unknown photo
// stays out of the list, yet the record is still written and the photo's id stored as the selected
// one.
void KZ_UserDataManager::SaveImageDecoreData(bool isAddNew) {
    std::vector<ImageDecoreData>& list = m_userDecoreData.listImageDatas;
    auto saved = std::find_if(list.begin(), list.end(), [&](const ImageDecoreData& d) {
        return d.imageId == m_selectedPhoto.imageId;
    });
    if (saved != list.end()) {
        // The selected picture stands for its saved entry: its edits are what gets stored.
        *saved = m_selectedPhoto;
    } else if (isAddNew) {
        list.push_back(m_selectedPhoto);
        KZ_GameData::SetQuestCountPhoto(KZ_GameData::questCountPhoto() + 1);
        KZ_GameData::SetCurrentPhotoCount(KZ_GameData::currentPhotoCount() + 1);
    }
    KZ_RecordStore::SaveUserDecoreData(m_userDecoreData);
    KZ_GameData::SetSelectedPhoto(m_selectedPhoto.imageId);
}

void KZ_UserDataManager::SaveDataWithImageDecore() {
    // The order matters: this first copies the placed items into the selected photo, and the next
    // call stores that photo. The other way round, the record would hold the previous layout.
    SaveAllDecoreImageItems();
    SaveImageDecoreData(true);
}

// Saves a new doll or overwrites the entry with the same id; the record is written in both cases.
// The counter and the campaign events belong to new dolls, so saving an old one again changes
// neither.
void KZ_UserDataManager::SaveNewCharacter(const KZ_CharacterDecoreData& character) {
    std::vector<KZ_CharacterDecoreData>& list = m_userData.listCharacters;
    auto saved = std::find_if(list.begin(), list.end(), [&](const KZ_CharacterDecoreData& c) {
        return c.characterId == character.characterId;
    });
    if (saved != list.end()) {
        // The doll maker edits a copy of a saved doll; its id says which entry it stands for.
        if (&*saved != &character) *saved = character;
    } else {
        list.push_back(character);
        int count = KZ_GameData::currentCharacterIdCount();
        // The event carries the count from before this save. With 5 stored, "campaign_doll_save_5"
        // goes out and 6 is stored; the next new doll sends no event.
        if (count <= 5) {
            Analytics().LogCampaignDollSave(count);
            std::string name = "campaign_doll_save_" + std::to_string(count);
            LogSocial(name);
            Analytics().SendAttributionEvent(name);
        }
        KZ_GameData::SetCurrentCharacterIdCount(count + 1);
    }
    SaveData();
}

// Takes the doll out of the list in memory; the stored record is not rewritten here, so the caller
// has to follow with SaveData. An unknown id changes nothing.
void KZ_UserDataManager::RemoveCharacter(const KZ_CharacterDecoreData& character) {
    std::vector<KZ_CharacterDecoreData>& list = m_userData.listCharacters;
    int id = character.characterId;  // `character` may be the entry being removed
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const KZ_CharacterDecoreData& c) { return c.characterId == id; });
    // If `character` refers to an entry of this list, it must not be read after this point: erase
    // moves the later entries down.
    if (it != list.end()) list.erase(it);
}

void KZ_UserDataManager::AddUnlockedItemData(int decoreId, int itemId) {
    m_userItemManager.AddUnlockedItemData(decoreId, itemId);
}

void KZ_UserDataManager::SaveAllDecoreImageItems() {
    Hooks& h = hooks();
    // Leaves the selected photo as it was, instead of emptying its item list.
    if (!h.collectPlacedItems) return;  // no photo studio open
    std::vector<PlacedItem> items = h.collectPlacedItems();
    // The hierarchy lists the front-most item last; the record keeps it first.
    std::reverse(items.begin(), items.end());
    int backgroundId =
        h.selectedBackgroundId ? h.selectedBackgroundId() : m_selectedPhoto.idBackground;
    SaveListImageDecoreItems(items, backgroundId);
}

// Replaces the selected photo's whole item list and background in memory, so an empty `items`
// leaves a photo without items. Storing it is up to SaveImageDecoreData.
void KZ_UserDataManager::SaveListImageDecoreItems(const std::vector<PlacedItem>& items,
                                                  int backgroundId) {
    m_selectedPhoto.listImageDecoreItems.clear();
    m_selectedPhoto.idBackground = backgroundId;
    for (const PlacedItem& item : items) {
        ImageDecoreItemData d;
        d.messageText = item.messageText;
        d.characterId = item.characterId;
        d.decoreId = item.decoreId;
        d.itemId = item.itemId;
        // Positions lose their fraction towards zero: 12.9 becomes 12 and -12.9 becomes -12. Scale
        // and rotation are assigned without such a cut.
        d.posX = static_cast<int>(std::trunc(item.localPosition.x));
        d.posY = static_cast<int>(std::trunc(item.localPosition.y));
        d.scaleX = item.localScale.x;
        d.scaleY = item.localScale.y;
        d.localRotation = item.localRotation;
        d.paintImagePath = item.paintImagePath;
        d.iconImageName = item.iconImageName;
        m_selectedPhoto.listImageDecoreItems.push_back(std::move(d));
    }
}

// ---- scene changes and popups ----------------------------------------------------------------

void KZ_UserDataManager::PrepareLoadingLook() {
    if (characterImage && !premiumCharacters.empty()) {
        const KZ_PremiumCharacterScriptable& doll = premiumCharacters[KZ_Utilities::RandomRange(
            0, static_cast<int>(premiumCharacters.size()))];
        KZ_ItemArray items = doll.itemIds;
        characterImage->UpdateSkinWithData(items, doll.hairColor);
    }
    const std::vector<std::string>& backgrounds = premiumSkin.listBackgroundLoading;
    if (imageBackground && !backgrounds.empty()) {
        imageBackground->SetSprite(
            backgrounds[KZ_Utilities::RandomRange(0, static_cast<int>(backgrounds.size()))]);
    }
}

// Shows the loading screen and fills its bar from 0 to 1 over `duration` after `delay`. The action
// runs once the bar has passed kLoadActionFill, before the bar is full, so a scene load begins
// while the popup still covers the screen. The call itself returns at once.
void KZ_UserDataManager::ShowLoadingPopup(float duration, std::function<void()> executeAction,
                                          float delay) {
    PrepareLoadingLook();
    // One bar at a time: a second loading would otherwise race the first one's action.
    if (live_.loading) live_.loading->Kill();
    if (objPopupLoading) objPopupLoading->SetActive(true);
    if (imageLoadingProcess) imageLoadingProcess->SetFillAmount(0);
    // Reset after the old bar is stopped, because all loadings share this flag: a bar still
    // running could otherwise use up the new loading's turn.
    live_.isActionRun = false;

    // The callbacks go through this reference and not through `this`, so they can tell when the
    // manager is gone.
    ds::Ref<KZ_UserDataManager> self(this);
    // The action runs once, whichever of the two callbacks below sees the bar past the mark
    // first (a zero-length bar completes without an update in between).
    auto runOnce = [self, action = std::move(executeAction)] {
        if (!self || self->live_.isActionRun) return;
        // Set before the action is called, so an action that leads back here cannot run a second
        // time.
        self->live_.isActionRun = true;
        if (action) action();
    };
    // The update callback receives no value, so the setter leaves the current fill here for it. It
    // is shared because both callbacks outlive this function.
    auto fill = std::make_shared<float>(0.0f);
    live_.loading = ds::Tweens::Value(0, 1, duration,
                                      [self, fill](float value) {
                                          *fill = value;
                                          if (self && self->imageLoadingProcess)
                                              self->imageLoadingProcess->SetFillAmount(value);
                                      })
                        ->SetEase(ds::Ease::Linear)
                        ->SetDelay(delay)
                        ->SetUpdate(true)
                        ->SetLink(this)
                        ->OnUpdate([fill, runOnce] {
                            if (*fill > kLoadActionFill) runOnce();
                        })
                        ->OnComplete([self, runOnce] {
                            // Has to come before the popup is hidden, so that the action of a
                            // zero-length bar starts while the screen is still covered.
                            runOnce();
                            if (self && self->objPopupLoading)
                                self->objPopupLoading->SetActive(false);
                        });
}

// True from the call of ShowLoadingPopup for as long as its bar is active; false before the first
// loading.
bool KZ_UserDataManager::IsLoading() const {
    return live_.loading && live_.loading->IsActive();
}

void KZ_UserDataManager::LoadSceneIndex(int sceneId) {
    if (!ds::Engine::Exists()) return;
    ds::Engine::Get().scenes().LoadSceneAsync(sceneId);
}

// The bare `this` in the action holds because ShowLoadingPopup checks its own reference to the
// manager before it runs the action.
void KZ_UserDataManager::LoadToScene(int sceneId, float duration) {
    ShowLoadingPopup(
        duration, [this, sceneId] { LoadSceneIndex(sceneId); }, 0.2f);
}

void KZ_UserDataManager::LoadSceneCharacterDecore() {
    ShowLoadingPopup(
        0.8f, [this] { LoadSceneIndex(KZ_SceneType::character); }, 0.2f);
    // ShowLoadingPopup has merely set up the bar, so the current scene is still open here and its
    // placed items can be read. They go into the selected photo in memory; the record is not
    // written.
    SaveAllDecoreImageItems();
}

void KZ_UserDataManager::LoadScene() {
    LoadSceneIndex(KZ_SceneType::main);
}

// A sprite of 512 x 512 with a drawn part of 100 x 80 is shown as a sprite of 100 x 80 with a
// centred pivot and no border. A sprite that its drawn part fills, or one without a drawn part, is
// set unchanged.
void KZ_UserDataManager::ShowPopupReceiveItem(const ds::Sprite* itemSprite) {
    if (imageIconPopupReceiveItem) {
        // A doll item sits somewhere on a whole doll-sized picture: the card shows only its
        // drawn part, as large as the card allows.
        if (itemSprite && itemSprite->trim.w > 0 && itemSprite->trim.h > 0 &&
            (itemSprite->trim.w < itemSprite->size.x || itemSprite->trim.h < itemSprite->size.y)) {
            // Works on a copy because the sprite passed in belongs to someone else and may be in
            // use elsewhere.
            auto drawn = std::make_shared<ds::Sprite>(*itemSprite);
            drawn->size = {itemSprite->trim.w, itemSprite->trim.h};
            drawn->trim = {0, 0, itemSprite->trim.w, itemSprite->trim.h};
            drawn->pivot = {0.5f, 0.5f};
            for (float& b : drawn->border) b = 0;
            imageIconPopupReceiveItem->SetSprite(std::move(drawn));
        } else {
            imageIconPopupReceiveItem->SetSprite(itemSprite);
        }
        // The item in its own colours, whatever tint the picture carried before.
        imageIconPopupReceiveItem->SetColor(ds::Color::White());
    }
    if (objPopupReceiveItem) objPopupReceiveItem->SetActive(true);
}

// While the popup is open a further call ends early, with text and balance unchanged. Without a
// popup object the coins are still added. The text is looked up on first use and kept.
void KZ_UserDataManager::OnCoinReward(int value) {
    if (objPopupCoinReward) {
        if (objPopupCoinReward->activeSelf()) return;  // one reward at a time
        objPopupCoinReward->SetActive(true);
        if (!txtCoinRewardValue) {
            txtCoinRewardValue = objPopupCoinReward->GetComponentInChildren<ds::Text>(true);
        }
    }
    if (txtCoinRewardValue) txtCoinRewardValue->SetText(std::to_string(value));
    KZ_GameData::SetCoin(KZ_GameData::coin() + value);
}

void KZ_UserDataManager::ShowPopupDailyIn(float seconds) {
    ds::Ref<KZ_UserDataManager> self = this;
    Invoke("ShowPopupDaily", seconds, [self] {
        if (self) self->ShowPopupDaily();
    });
}

void KZ_UserDataManager::ShowPopupDaily() {
    if (!objPopupDaily) return;
    // The sign-in popup arrives with its own screens; until its template exists there is
    // nothing to show.
    auto* holder = objPopupDaily->GetComponent<KZ_PopupCache>();
    // A holder whose template is absent keeps the popup closed; an object without a holder is
    // opened directly.
    if (holder && !ds::Resources::HasPrefab(holder->GetTemplatePath())) return;
    objPopupDaily->SetActive(true);
}

// ---- start and daily -------------------------------------------------------------------------

void KZ_UserDataManager::StartGame() {
    CancelInvoke("ForceStartGame");
    live_.forceStartRemaining = -1;
    // Both loads come due at 0.1 s, well before the bar starts at 0.8 s, so the records are in
    // memory when the main scene opens.
    Invoke("LoadData", 0.1f, [this] { LoadData(); });
    Invoke("LoadImageDecoreData", 0.1f, [this] { LoadImageDecoreData(); });
    Invoke("CheckSystemLocalize", 1.0f, [this] { CheckSystemLocalize(); });
    // Once the main screen is up: a store recovered from damage, or one that cannot save, is
    // told to the player once.
    Invoke("ShowStoreNotice", 3.2f, [] {
        const std::string& notice = ds::PrefsStore::Default().notice();
        if (!notice.empty())
            ds::SystemDialogPresenter::Current()->ShowNotice("Saved data", notice, "OK", {});
    });
    ShowLoadingPopup(
        2.0f, [this] { LoadSceneIndex(KZ_SceneType::main); }, 0.8f);
    CheckDailyReward();
    // Every button already gets its click sound through ds::Button::onAnyClick.
    isGameStarted = true;
}

void KZ_UserDataManager::ForceStartGame() {
    ds::Log::Info("no ad started the game in {} s: starting it now", kForceStartDelay);
    StartGame();
}

// Two separate checks: the daily reset runs when one is due, while the session count is advanced
// on each start. A session number is reported when AdvanceSession returns one, for example 3 as
// "campaign_session_3".
void KZ_UserDataManager::CheckDailyReward() {
    if (KZ_DailyReset::IsDue()) {
        Invoke("ShowPopupDaily", 1.5f, [this] { ShowPopupDaily(); });
        ResetDaily();
    }
    if (std::optional<int> session = KZ_DailyReset::AdvanceSession()) {
        std::string name = "campaign_session_" + std::to_string(*session);
        LogSocial(name);
        Analytics().SendAttributionEvent(name);
    }
}

// Resets the quests and counts one more active day. That day is logged on each reset; the campaign
// events follow on campaign days alone. The event name has no underscore before the number: day 3
// gives "campaign_day3".
void KZ_UserDataManager::ResetDaily() {
    KZ_DailyReset::ResetQuests();
    Invoke("ResetDailyFree", 1.0f, [this] { ResetDailyFree(); });
    int day = KZ_DailyReset::AdvanceActiveDay();
    Analytics().LogUserActive(day);
    if (KZ_DailyReset::IsCampaignDay(day)) {
        Analytics().LogCampaignDay(day);
        std::string name = "campaign_day" + std::to_string(day);
        LogSocial(name);
        Analytics().SendAttributionEvent(name);
    }
}

// Sets the ticket count instead of adding to it: with 4 tickets left and a daily value of 1, the
// player has 1. It reads the remote values when it runs, a second after the reset, and without a
// hub the tickets stay as they are.
void KZ_UserDataManager::ResetDailyFree() {
    KZ_GameService* hub = KZ_GameService::instance;
    if (!hub || !hub->configController()) return;
    KZ_GameData::SetSpinTicket(hub->configController()->configValues.daily_freeSpin);
}

void KZ_UserDataManager::CheckSystemLocalize() {
    if (auto& load = hooks().loadLocalizationOnStart) load();
}

// ---- banner ----------------------------------------------------------------------------------

void KZ_UserDataManager::SetBannerPosition() {
    KZ_GameService* hub = KZ_GameService::instance;
    if (hub && hub->configController()) isBannerBottom = hub->configController()->isBannerBottom;
    // Without ads no banner comes: no bar is put up behind one.
    bool banner = !KZ_ServiceData::noAds();
    if (objBannerBottom) objBannerBottom->SetActive(banner && isBannerBottom);
    if (objBannerTop) objBannerTop->SetActive(banner && !isBannerBottom);
    if (uiContainerSplash) uiContainerSplash->UpdatePosition();
    if (auto& update = hooks().updateSplashLayout) update();
}

// Sizes the bar on the banner's side and keeps its width. A banner of 50 at a scale factor of 2
// gives (4 + 50) * 2 / 2 = 54 on a full screen, and 58 with the wider margin.
void KZ_UserDataManager::RefreshHeightBannerBG(float bannerHeight) {
    ds::View* bar = isBannerBottom ? objBannerBottom.get() : objBannerTop.get();
    // The scale factor is a divisor below, so a zero or negative one ends the call.
    if (!bar || scaleFactor <= 0) return;
    // A notch or cut-out needs a wider margin around the banner.
    bool fullSafeArea = ds::Screen::safeArea().h >= static_cast<float>(ds::Screen::height());
    float margin = fullSafeArea ? 4.0f : 8.0f;
    bar->SetSizeDelta({bar->sizeDelta().x, (margin + bannerHeight) * 2.0f / scaleFactor});
    // The pink line marks where a banner's bar meets the game: none while no banner stands there.
    if (ds::View* edge = bar->Find("Edge")) edge->SetActive(bannerHeight > 0);
}

// Clears both bars, whichever side is in use, so none is left over if the side changed after a bar
// was put up.
void KZ_UserDataManager::RemoveBannerBG() {
    for (ds::View* bar : {objBannerBottom.get(), objBannerTop.get()}) {
        if (!bar) continue;
        bar->SetSizeDelta({bar->sizeDelta().x, 0});
        bar->SetActive(false);
    }
    // The layouts that stood on the bar come down to the screen's edge.
    KZ_UIContainer::UpdateAll();
    if (auto& update = hooks().updateSplashLayout) update();
}

// Falls back to the top bar even when that one is switched off or not set, so the result may be
// hidden or null.
ds::View* KZ_UserDataManager::GetCurrentBannerBackground() const {
    if (objBannerBottom && objBannerBottom->activeSelf()) return objBannerBottom.get();
    return objBannerTop.get();
}

// ---- opponents -------------------------------------------------------------------------------

void KZ_UserDataManager::GetListEnemyName() {
    listEnemyNames.clear();
    std::string_view rest = strListNames;
    while (!rest.empty()) {
        size_t cut = rest.find(';');
        // With no ";" left, `cut` is npos and substr takes the whole rest, so a last name without
        // a separator is kept too.
        std::string_view name = rest.substr(0, cut);
        // A stray ";" (at the end, doubled) must not put an empty name on screen.
        if (!name.empty()) listEnemyNames.emplace_back(name);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

// An empty list keeps the previous name. The index has the same need as in PrepareLoadingLook: the
// upper bound must be left out.
void KZ_UserDataManager::SetRandomEnemyName() {
    if (listEnemyNames.empty()) return;
    randomEnemyName =
        listEnemyNames[KZ_Utilities::RandomRange(0, static_cast<int>(listEnemyNames.size()))];
}
