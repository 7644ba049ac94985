/*
 * Keeps the home tab's doll, name plate, room picture and buttons in step with the saved dolls.
 * Start picks a doll through RefreshCurrentCharacter, which hands it to SelectCharacter, the one
 * place that updates the user data hub, the stored id and the views together. RefreshEmptyState
 * then sets what depends on having a saved doll. View references are tested before use, so a scene
 * may leave some unset.
 */
#include "ui/home/KZ_HomeController.h"

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/tutorial/KZ_TutorialController.h"

KZ_HomeController* KZ_HomeController::instance = nullptr;

void KZ_HomeController::Awake() {
    instance = this;
    // A view already set in the scene wins; otherwise this stays null if no tutorial instance
    // exists yet.
    if (!tutorialController)
        if (KZ_TutorialController* t = KZ_TutorialController::instance)
            tutorialController = t->view();
}

void KZ_HomeController::OnDestroy() {
    // A newer controller may have taken over `instance` in its Awake, and its pointer must survive
    // this one's destruction.
    if (instance == this) instance = nullptr;
}

void KZ_HomeController::Start() {
    RefreshCurrentCharacter();
    // Needed although SelectCharacter ends with the same call: with no hub or no saved doll,
    // RefreshCurrentCharacter returns before reaching it.
    RefreshEmptyState();
}

std::string KZ_HomeController::BackgroundFor(int characterId) {
    // Ids wrap around the four rooms: id 5 gives 5 % 4 = 1, so "bg/scene_02". Negative ids use the
    // first room. The fixed "0" before the number allows at most nine rooms.
    int n = characterId < 0 ? 0 : characterId % kBackgroundCount;
    return "bg/scene_0" + std::to_string(n + 1);
}

void KZ_HomeController::RefreshCurrentCharacter() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!data) return;
    auto& dolls = data->userData().listCharacters;
    if (dolls.empty()) return;
    const KZ_CharacterDecoreData* pick =
        data->GetCharacterDataWithId(KZ_GameData::selectedCharacterId());
    if (!pick) pick = &dolls.front();     // the selected doll was deleted
    KZ_CharacterDecoreData copy = *pick;  // SelectCharacter stores it; the list may move later
    SelectCharacter(copy);
}

void KZ_HomeController::SelectCharacter(const KZ_CharacterDecoreData& data) {
    if (KZ_UserDataHub* manager = KZ_UserDataHub::instance) manager->SetSelectedCharacter(data);
    if (characterImage) {
        KZ_ItemArray items = data.listSelectedItemId;
        characterImage->UpdateSkinWithData(items, ds::Color{data.hairR, data.hairG, data.hairB, 1});
        characterImage->LoadPaintDress(data.paintImagePath, data.iconImageName);
    }
    KZ_GameData::SetSelectedCharacterId(data.characterId);
    if (txtCharacterName) txtCharacterName->SetText(data.characterName);
    if (imageBackground) {
        std::string bg = BackgroundFor(data.characterId);
        if (ds::Sprites::Has(bg)) imageBackground->SetSprite(bg);
    }
    // Start also comes through here with the list closed, so OnHide runs only when the list is
    // active.
    if (popupCacheListCharacters && popupCacheListCharacters->view()->activeSelf())
        popupCacheListCharacters->OnHide();
    RefreshEmptyState();
}

void KZ_HomeController::RefreshEmptyState() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    bool any = data && !data->userData().listCharacters.empty();
    if (objNamePlate) objNamePlate->SetActive(any);
    // The tutorial's tip says the same and would stand over the hint.
    const KZ_TutorialController* tutorial = KZ_TutorialController::instance;
    // A missing hub counts as no saved dolls. The tutorial's tip callback reruns this method, so
    // the hint returns when the tip goes.
    if (objEmptyHint) objEmptyHint->SetActive(!any && !(tutorial && tutorial->IsTipShown()));
    if (btnEdit)
        btnEdit->SetInteractable(any &&
                                 ds::Engine::Get().scenes().HasScene(KZ_SceneType::character));
    if (btnList) btnList->SetInteractable(any);
}

void KZ_HomeController::ShowPopupDailySigin() {
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance; data && data->objPopupDaily)
        data->objPopupDaily->SetActive(true);
}

void KZ_HomeController::OpenCharacterDecoreScene() {
    if (auto& next = KZ_TabBarController::hooks().nextStep) next(1);
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->LoadSceneCharacterDecore();
}

void KZ_HomeController::CreateNewCharacter() {
    // A new doll opens the doll maker too: it completes the tutorial's first step.
    if (auto& next = KZ_TabBarController::hooks().nextStep) next(1);
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!data) return;
    // Replaces the hub's selection with default data before the scene loads. Unlike
    // SelectCharacter, it leaves the id in KZ_GameData alone.
    data->SetSelectedCharacter(KZ_CharacterDecoreData{});
    data->LoadToScene(KZ_SceneType::character, 1);
}

void KZ_HomeController::ShowListCharacters() {
    if (popupCacheListCharacters) popupCacheListCharacters->view()->SetActive(true);
}
