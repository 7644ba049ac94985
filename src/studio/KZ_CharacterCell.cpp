/*
 * Ties one doll record to a list cell and turns taps into work for the studio or the doll maker.
 * SetData stores a copy of the record, and the later actions read that copy. Going to the doll
 * maker passes through the selected character in KZ_UserDataHub, while placing, renaming and
 * deleting go through the live KZ_ImageDecoreManager.
 */
#include "studio/KZ_CharacterCell.h"

#include "core/ImageDecoreItemData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/StudioEntry.h"

void KZ_CharacterCell::Start() {
    if (objButtonRename) {
        ds::Scene* active =
            ds::Engine::Exists() ? ds::Engine::Get().scenes().GetActiveScene() : nullptr;
        // With no engine or no active scene the index is -1, which stands for no scene.
        int scene = active ? active->buildIndex() : -1;
        objButtonRename->SetActive(scene == KZ_SceneType::decore);
    }
}

void KZ_CharacterCell::SetData(const KZ_CharacterDecoreData& doll) {
    data = doll;
    if (textName) textName->SetText(doll.characterName);
    LoadImage();
}

void KZ_CharacterCell::LoadImage() {
    if (!characterImage) return;
    KZ_ItemArray items = data.listSelectedItemId;
    characterImage->UpdateSkinWithData(items, ds::Color{data.hairR, data.hairG, data.hairB, 1});
    characterImage->LoadPaintDress(data.paintImagePath, data.iconImageName);
}

void KZ_CharacterCell::OnClick() {
    KZ_UserDataHub* m = KZ_UserDataHub::instance;
    if (isAddButton) {
        if (!m) return;
        // An empty record is selected, so no earlier doll is carried over. The request concerns
        // the next load and therefore has to precede it.
        m->SetSelectedCharacter(KZ_CharacterDecoreData{});
        StudioEntry::RequestOnNextLoad();
        m->LoadSceneCharacterDecore();
        DollMakerServices::LogEvent("create_character");
        return;
    }
    KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance;
    if (!studio) return;
    ImageDecoreItemData item;
    item.characterId = data.characterId;
    item.paintImagePath = data.paintImagePath;
    item.iconImageName = data.iconImageName;
    ds::View* picture = characterImage ? characterImage->view() : nullptr;
    ds::Vec2 at;
    float scale = 1;
    // The studio overwrites both defaults with the place and scale to use; the one scale serves
    // both axes, so the doll is not distorted.
    studio->DollPlacement(&at, &scale);
    // When nothing was spawned, the picture is not marked as changed and no event is logged.
    if (!studio->SpawnCharacter(item, at, {scale, scale}, 0, picture, true)) {
        return;
    }
    studio->hasChangeData = true;
    DollMakerServices::LogEvent("character_spawned");
}

void KZ_CharacterCell::OnEditSkin() {
    KZ_UserDataHub* m = KZ_UserDataHub::instance;
    if (!m) return;
    m->SetSelectedCharacter(data);
    StudioEntry::RequestOnNextLoad();
    m->LoadSceneCharacterDecore();
}

void KZ_CharacterCell::OnEdit() {
    KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance;
    if (!studio || !studio->popupName) return;
    // The id is set before the popup is activated, so it is already there when the popup's enable
    // code runs.
    studio->popupName->characterId = data.characterId;
    studio->popupName->view()->SetActive(true);
}

void KZ_CharacterCell::OnDelete() {
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance)
        studio->ShowPopupDeleteCharacter(data);
    DollMakerServices::LogEvent("scrollcharacter_delete");
}
