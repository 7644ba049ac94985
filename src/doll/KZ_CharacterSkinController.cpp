/*
 * Runs the doll maker screen: `data` holds the look being edited, and edits are applied both to it
 * and to the KZ_CharacterImage that shows it. Awake publishes the screen through `instance` and
 * the hooks used by the colour and naming popups; Start then loads the doll. PushHistory stores
 * the look before a change so that undo can restore it. hasChangeData decides whether leaving
 * opens a save prompt. Saving goes through the user data manager, and the exits to home clear its
 * isTryingWardrobe flag before asking for the scene.
 */
#include "doll/KZ_CharacterSkinController.h"

#include <algorithm>
#include <cmath>

#include "core/KZ_CharacterDecoreOps.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Keyname.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "core/UserItemManager.h"
#include "doll/ColorPickerHooks.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_DecoreControllerBase.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_CharacterSkinController* KZ_CharacterSkinController::instance = nullptr;
// Number of free uses one rewarded video restores. It holds 3 until the remote config target
// installed below replaces it.
int KZ_CharacterSkinController::MAX_FREE_RANDOM_COUNT = 3;

namespace {

constexpr int kSceneHome = KZ_SceneType::home;

// The unlocked-item record random dressing draws from when no user data manager runs.
UserItemManager& FallbackItemRecord() {
    // Lasts as long as the process, so free items merged into it by RandomCandidates are still
    // there for the next random dressing.
    static UserItemManager record;
    return record;
}

}  // namespace

void KZ_CharacterSkinController::InstallRemoteTarget() {
    // The callback touches only static state, so it can run while no doll maker is open. With a
    // remote value of 5, a player with no stored count gets 5 uses at once; one with 1 use left
    // keeps it and gets 5 at the next rewarded refill.
    KZ_RemoteConfigController::targets().setMaxFreeRandomCount = [](int value) {
        MAX_FREE_RANDOM_COUNT = value;
        // A player who never had a count starts with the remote number of free uses.
        if (!ds::PrefsStore::Default().HasKey(KZ_Keyname::keyRandomFreeCount)) {
            KZ_GameData::SetRandomFreeCount(value);
        }
    };
}

std::mt19937& KZ_CharacterSkinController::Rng() {
    // Seeded once and then shared, so successive draws continue one sequence instead of restarting
    // it.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// ---- lifecycle --------------------------------------------------------------------------------

void KZ_CharacterSkinController::Awake() {
    instance = this;
    ds::Scene* scene = view()->scene();
    isBattle = scene && scene->buildIndex() == KZ_SceneType::battle;

    // The hooks are stored outside this component and may be called late, so they hold a Ref and
    // test it on each call instead of keeping a raw pointer.
    ds::Ref<KZ_CharacterSkinController> self = this;
    ColorPickerHooks& colours = ColorPickerHooks::Get();
    colours.changeHairColor = [self](ds::Color c) {
        if (!self) return;
        self->ChangeHairColor(c);
        self->hasChangeData = true;
        self->RefreshOpenPage();  // the hair cells take the new tint
        // The RGB popup hands its colour over and leaves closing to the screen.
        HidePopup(self->objPopupHairColor.get());
    };
    colours.setHasChangeData = [self] {
        if (self) self->hasChangeData = true;
    };
    colours.hairImage = [self]() -> KZ_CharacterImage* {
        return self ? self->characterImage.get() : nullptr;
    };
    colours.showHairRGB = [self] {
        if (self) ShowPopup(self->objPopupHairColor.get());
    };

    KZ_SaveCharacterPreview::Hooks& naming = KZ_SaveCharacterPreview::hooks();
    // This hook, saveUserData and loadToScene look the manager up on each call and capture nothing
    // of the screen, unlike the other naming hooks set here.
    naming.userData = []() -> UserData* {
        KZ_UserDataHub* m = DollMakerServices::Data();
        return m ? &m->userData() : nullptr;
    };
    naming.saveUserData = [] {
        if (KZ_UserDataHub* m = DollMakerServices::Data()) m->SaveData();
    };
    naming.selectedCharacter = [self]() -> const KZ_CharacterDecoreData* {
        return self ? &self->data : nullptr;
    };
    naming.saveDecoreData = [self](const std::string& name) {
        if (self) self->SaveNamedDoll(name);
    };
    naming.dollMakerCharacterId = [self] { return self ? self->data.characterId : -1; };
    naming.loadToScene = [](int sceneId, float duration) {
        if (KZ_UserDataHub* m = DollMakerServices::Data()) {
            m->isTryingWardrobe = false;
            m->LoadToScene(sceneId, duration);
        }
    };
}

void KZ_CharacterSkinController::Start() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    // Copied once, because the exits clear the manager's flag while saving and resetting still
    // need to know how the screen was opened.
    isTryData = m && m->isTryingWardrobe;
    // A tried-on look counts as unsaved from the start, so leaving it asks first even if the
    // player edits nothing.
    if (isTryData) hasChangeData = true;
    LoadDecoreData();
    UpdateViewRandomFreeCount();
}

void KZ_CharacterSkinController::Update() {
    if (ds::Input::GetBackKeyDown()) OnBackTapped();
}

void KZ_CharacterSkinController::OnDestroy() {
    // Another screen may have taken over `instance` in its own Awake; its pointer must not be
    // cleared here.
    if (instance == this) instance = nullptr;
    ColorPickerHooks& colours = ColorPickerHooks::Get();
    colours.changeHairColor = nullptr;
    colours.setHasChangeData = nullptr;
    colours.hairImage = nullptr;
    colours.showHairRGB = nullptr;
    KZ_SaveCharacterPreview::Hooks& naming = KZ_SaveCharacterPreview::hooks();
    // Only the naming hooks that captured this screen are dropped. The other three depend on the
    // manager alone and stay installed.
    naming.selectedCharacter = nullptr;
    naming.saveDecoreData = nullptr;
    naming.dollMakerCharacterId = nullptr;
}

void KZ_CharacterSkinController::LoadDecoreData() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    // A battle starts from a blank doll whatever character is selected, and so does a screen
    // without a manager.
    data = (isBattle || !m) ? KZ_CharacterDecoreData{} : m->selectedCharacter();
    // Taken before a new id and name are assigned and before any edit, so ResetSkinData has the
    // look as it was loaded.
    KZ_CharacterDecoreOps::CopyValue(initData, data);
    if (data.characterId == -1) {
        // An id of -1 marks a doll that has none yet. With a current id count of 4 it becomes 5
        // and is named "character5", and it counts as changed even if nothing is edited.
        data.characterId = KZ_GameData::currentCharacterIdCount() + 1;
        data.characterName = "character" + std::to_string(data.characterId);
        hasChangeData = true;
    }
    // Two entries of the loaded look: the first undo after opening changes nothing visible.
    ChangeHairColor(KZ_CharacterDecoreOps::GetHairColor(data));
    PushHistory();
    // This redraw does not set the hair tint, so the colour applied a few lines above stays in
    // place.
    UpdateSkinWithData();
    if (characterImage) characterImage->LoadPaintDress(data.paintImagePath, data.iconImageName);
}

// ---- editing ----------------------------------------------------------------------------------

void KZ_CharacterSkinController::UpdateSkinWithData() {
    KZ_ItemArray& sel = data.listSelectedItemId;
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        // Replaces -1 in the data itself, so the look that is saved agrees with the picture 0
        // drawn for such a category.
        if (KZ_IsNotAllowNone(c) && sel[c] == -1) sel[c] = 0;
    }
    // Passes the selection by reference: when an outcoat and a dress are both chosen, the redraw
    // writes -1 over the one it takes off.
    if (characterImage) characterImage->UpdateSkinWithData(sel);
}

void KZ_CharacterSkinController::ChangeDecoreItem(int decoreId, int itemId) {
    if (decoreId < 0 || decoreId >= KZ_Const::CATEGORY_COUNT) return;
    hasChangeData = true;
    // ChangeSpriteItem does not touch the arms for a skin change, so the current arm is re-tinted
    // here or it would keep the old skin colour.
    if (decoreId == KZ_CharacterItemType::skin) RefreshColorCurrentArm(itemId);
    data.listSelectedItemId[decoreId] = itemId;
    // May change a second slot: choosing a dress while outcoat 2 is worn sets the outcoat slot to
    // -1 in `data`.
    if (characterImage) characterImage->ChangeSpriteItem(data.listSelectedItemId, decoreId);
}

// Call this before changing `data`, since it stores the state undo goes back to. Id and name are
// not part of an entry, so undo never alters them. ChangeDecoreItem pushes nothing itself.
void KZ_CharacterSkinController::PushHistory() {
    decoreHistory.push_back({data.listSelectedItemId, KZ_CharacterDecoreOps::GetHairColor(data),
                             data.paintImagePath, data.iconImageName});
}

void KZ_CharacterSkinController::OnUndoDecore() {
    if (decoreHistory.empty()) return;
    HistoryEntry entry = std::move(decoreHistory.back());
    decoreHistory.pop_back();
    data.listSelectedItemId = entry.items;
    data.paintImagePath = entry.paintImagePath;
    data.iconImageName = entry.iconImageName;
    UpdateSkinWithData();
    if (characterImage) characterImage->LoadPaintDress(data.paintImagePath, data.iconImageName);
    // Sets the colour directly instead of through ChangeHairColor, which would push a new entry
    // for each one popped, so the history would never run out.
    KZ_CharacterDecoreOps::SetHairColor(data, entry.hairColor);
    if (characterImage) characterImage->ChangeHairColor(entry.hairColor);
    RefreshOpenPage();
    DollMakerServices::LogEvent("character_undo");
}

void KZ_CharacterSkinController::ChangeHairColor(ds::Color color) {
    PushHistory();
    KZ_CharacterDecoreOps::SetHairColor(data, color);
    // The image gets alpha 1 whatever alpha was passed in, so a picker colour cannot make the hair
    // transparent.
    if (characterImage) characterImage->ChangeHairColor({color.r, color.g, color.b, 1});
}

void KZ_CharacterSkinController::ClearSkinDecore() {
    PushHistory();
    hasChangeData = true;
    KZ_ItemArray& sel = data.listSelectedItemId;
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        // The inside shirt and pants may be empty elsewhere, but a reset puts on their picture 0,
        // so the doll keeps basic clothes while the other optional categories become -1.
        bool basic = KZ_IsNotAllowNone(c) || c == KZ_CharacterItemType::insideshirt ||
                     c == KZ_CharacterItemType::pant;
        sel[c] = basic ? 0 : -1;
    }
    KZ_CharacterDecoreOps::SetHairColor(data, ds::Color::White());
    ChangeHairColor(ds::Color::White());
    UpdateSkinWithData();
    HideArm();
    ClearPaintDress();
    RefreshOpenPage();
    DollMakerServices::LogEvent("reset_character_decore");
}

void KZ_CharacterSkinController::ClearPaintDress() {
    // Clearing both names as well as the layer keeps the painted dress from returning with the
    // next save or history entry.
    data.paintImagePath.clear();
    data.iconImageName.clear();
    if (characterImage) characterImage->DisablePaintDress();
}

void KZ_CharacterSkinController::HideArm() {
    // Leaves the doll with the default arm, not without one: ShowDefaultArm removes the current
    // arms and attaches the default in their place.
    if (characterImage) characterImage->ShowDefaultArm(data.listSelectedItemId[0]);
}

void KZ_CharacterSkinController::GenerateArm(int skinIndex, const std::string& armName) {
    if (characterImage) characterImage->GenerateArm(skinIndex, armName);
}

void KZ_CharacterSkinController::RefreshColorCurrentArm(int skinIndex) {
    if (characterImage) characterImage->RefreshColorCurrentArm(skinIndex);
}

// ---- random dressing --------------------------------------------------------------------------

void KZ_CharacterSkinController::OnRandomSkin() {
    int free = KZ_GameData::randomFreeCount();
    if (free > 0) {
        // The use is paid for before dressing. With 1 left, 0 is stored, the doll is dressed, and
        // the refresh swaps the count badge for the ad picture.
        KZ_GameData::SetRandomFreeCount(free - 1);
        ExecuteRandomSkin();
        UpdateViewRandomFreeCount();
        return;
    }
    // The reward only refills the free uses; the player taps again to dress.
    ds::Ref<KZ_CharacterSkinController> self = this;
    DollMakerServices::ShowVideo("character_random", [self] {
        // The refill and the ad quest count do not depend on the screen, so the player gets both
        // even if it has closed by the time the reward arrives; only the view update needs `self`.
        KZ_GameData::SetRandomFreeCount(MAX_FREE_RANDOM_COUNT);
        if (self) self->UpdateViewRandomFreeCount();
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    });
}

void KZ_CharacterSkinController::UpdateViewRandomFreeCount() {
    int free = KZ_GameData::randomFreeCount();
    if (objRandomAdImage) objRandomAdImage->SetActive(free <= 0);
    if (objRandomCountBadge) objRandomCountBadge->SetActive(free > 0);
    if (txtRandomFreeCount) {
        txtRandomFreeCount->view()->SetActive(free > 0);
        txtRandomFreeCount->SetText(std::to_string(free));
    }
}

std::vector<std::vector<int>> KZ_CharacterSkinController::RandomCandidates(
    UserItemManager& record) {
    std::vector<std::vector<int>> out(KZ_Const::CATEGORY_COUNT);
    const DollContent* content = DollContent::Get();
    // With everything unlocked, each category offers indices 0 to n-1 straight from the config and
    // the player's record is left alone. Without content the lists stay empty.
    if (KZ_GameData::isUnlockedAllCharacterItems()) {
        for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
            int n = content ? content->decoreConfig.ItemCount(c) : 0;
            for (int i = 0; i < n; ++i) out[c].push_back(i);
        }
        return out;
    }
    std::vector<ListDecoreItemsInfor>& entries = record.listUnlockedItems;
    // A short record is grown to one entry per category, because the code below indexes it by
    // category. This resizes the caller's record, not a copy.
    if (entries.size() < static_cast<size_t>(KZ_Const::CATEGORY_COUNT)) {
        entries.resize(KZ_Const::CATEGORY_COUNT);
    }
    // The free items join the player's record once (in memory; stored with the next item save).
    if (content) {
        const auto& freeLists = content->listAvailableItems.listItemsInfo;
        // The first free item of category 0 serves as the marker: if the player's list already has
        // it, the whole merge is taken as done. Starting from true means that an empty first free
        // list merges nothing.
        bool merged = true;
        if (!freeLists.empty() && !freeLists[0].listItemsInfo.empty()) {
            const KZ_ItemInfoData& first = freeLists[0].listItemsInfo.front();
            const auto& own = entries[0].listItemsInfo;
            merged = std::find(own.begin(), own.end(), first) != own.end();
        }
        if (!merged) {
            for (size_t c = 0; c < freeLists.size() && c < entries.size(); ++c) {
                auto& dst = entries[c].listItemsInfo;
                dst.insert(dst.end(), freeLists[c].listItemsInfo.begin(),
                           freeLists[c].listItemsInfo.end());
            }
        }
    }
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        for (const KZ_ItemInfoData& item : entries[c].listItemsInfo) out[c].push_back(item.itemId);
    }
    return out;
}

// Picks hue, saturation and value at random and converts them to RGB. The hue is scaled to six
// sectors, with f the position inside one. For h 0.5, s 1, v 1: hh is 3, sector 3, f 0, so p is 0
// and q is 1, giving {0, 1, 1}, cyan.
ds::Color KZ_CharacterSkinController::RandomHairColor() {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    float h = u(Rng()), s = u(Rng()), v = u(Rng());
    // Folds a hue of exactly 1, which would scale to 6, back to 0, so the sector stays within 0 to
    // 5.
    float hh = std::fmod(h * 6.0f, 6.0f);
    int sector = static_cast<int>(hh);
    float f = hh - static_cast<float>(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void KZ_CharacterSkinController::ExecuteRandomSkin() {
    // One entry covers the whole random look, so a single undo brings back the clothes, hair and
    // painted dress together.
    PushHistory();
    KZ_ItemArray items = KZ_DefaultItemIds();
    KZ_UserDataHub* m = DollMakerServices::Data();
    std::vector<std::vector<int>> candidates =
        RandomCandidates(m ? m->userItem() : FallbackItemRecord());
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        const std::vector<int>& list = candidates[c];
        int n = static_cast<int>(list.size());
        if (n == 0) continue;
        // A category that may stay empty stays empty half of the time.
        int range = items[c] == -1 ? 2 * n : n;
        int r = std::uniform_int_distribution<int>(0, range - 1)(Rng());
        // With 4 candidates in a category that defaults to -1, r runs from 0 to 7: 0 to 3 pick an
        // item and 4 to 7 keep it empty. In a category with another default r runs from 0 to 3, so
        // an item is always picked.
        if (r < n) items[c] = list[r];
    }
    if (items[KZ_CharacterItemType::insideshirt] == -1)
        items[KZ_CharacterItemType::insideshirt] = 0;
    if (items[KZ_CharacterItemType::pant] == -1) items[KZ_CharacterItemType::pant] = 0;
    data.listSelectedItemId = items;
    ClearPaintDress();
    // Outcoat and dress are drawn independently and may both be set; this redraw settles which one
    // stays and writes that into `data`.
    UpdateSkinWithData();
    ds::Color hair = RandomHairColor();
    KZ_CharacterDecoreOps::SetHairColor(data, hair);
    if (characterImage) characterImage->ChangeHairColor(hair);
    RefreshOpenPage();
    DollMakerServices::LogEvent("character_random");
    hasChangeData = true;
}

void KZ_CharacterSkinController::RefreshOpenPage() {
    KZ_DecoreControllerBase* pages = decoreController.get();
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        // The manager's page controller takes precedence when it has the right type; otherwise the
        // screen's own reference is used.
        if (auto* c = dynamic_cast<KZ_DecoreControllerBase*>(m->decoreController.get())) pages = c;
    }
    if (pages) pages->RefreshCurrentPage();
}

// ---- saving and leaving -----------------------------------------------------------------------

void KZ_CharacterSkinController::SaveDecoreData(const std::string& name) {
    // An empty name means keep the current one, which is how the saves without the naming popup
    // call this.
    if (!name.empty()) data.characterName = name;
    // Reads the tint back from the front hair, so the saved colour is the one on screen.
    if (characterImage) KZ_CharacterDecoreOps::SetHairColor(data, characterImage->GetHairColor());
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        m->SaveNewCharacter(data);
    } else {
        ds::Log::Warn("doll maker: no user data manager, the doll is not saved");
    }
}

void KZ_CharacterSkinController::SaveNamedDoll(const std::string& name) {
    KZ_UserDataHub* m = DollMakerServices::Data();
    // Has to be asked before saving, because afterwards the id is in the list and each doll would
    // look old. The second lookup confirms the save, so without a manager nothing is counted.
    bool isNew = !m || m->GetCharacterDataWithId(data.characterId) == nullptr;
    SaveDecoreData(name);
    bool saved = m && m->GetCharacterDataWithId(data.characterId) != nullptr;
    if (isNew && saved) KZ_GameData::SetQuestCountAddDoll(KZ_GameData::questCountAddDoll() + 1);
}

void KZ_CharacterSkinController::SaveCurrentCharacter() {
    // Counts any changed doll, including one saved before, whereas SaveNamedDoll counts new dolls
    // only.
    if (hasChangeData) KZ_GameData::SetQuestCountAddDoll(KZ_GameData::questCountAddDoll() + 1);
    ApplyDataToCurrent();
}

void KZ_CharacterSkinController::LoadToHome() {
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        // Cleared before the scene change, so the next doll maker does not open as a try-on.
        m->isTryingWardrobe = false;
        m->LoadToScene(kSceneHome, 1);
    }
}

void KZ_CharacterSkinController::ApplyDataToCurrent() {
    SaveDecoreData("");
    LoadToHome();
}

void KZ_CharacterSkinController::ApplyTryData() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    if (!m) return;
    if (KZ_CharacterDecoreData* saved =
            m->GetCharacterDataWithId(KZ_GameData::selectedCharacterId())) {
        // `saved` points at the manager's own entry, so the tried look is written straight into
        // the selected doll, and the SaveData call below is needed to store it.
        KZ_CharacterDecoreOps::CopySkin(*saved, data);
        if (characterImage) {
            KZ_CharacterDecoreOps::SetHairColor(*saved, characterImage->GetHairColor());
        }
    } else {
        // No saved doll has the selected id, so the tried look is saved as a doll of its own under
        // the id in `data`.
        SaveDecoreData("");
    }
    m->SaveData();
    LoadToHome();
}

void KZ_CharacterSkinController::CreateNewDoll() {
    ds::Ref<KZ_CharacterSkinController> self = this;
    DollMakerServices::ShowVideo("popup_save_try_doll", [self] {
        // Unlike the random dressing reward, this one saves the doll held by the screen, so if the
        // screen is gone nothing is saved or counted.
        if (!self) return;
        KZ_GameData::SetSelectedCharacterId(self->data.characterId);
        self->ApplyDataToCurrent();
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
        DollMakerServices::LogEvent("ad_rewarded_saveTryDoll");
    });
}

void KZ_CharacterSkinController::ResetSkinData() {
    // In a try-on the loaded look is the tried one, so there is no earlier look to put back.
    // Either way the screen then leaves for home without saving.
    if (!isTryData) KZ_CharacterDecoreOps::CopySkin(data, initData);
    LoadImageScene();
}

void KZ_CharacterSkinController::LoadImageScene() {
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        // Leaves without saving `data`. Unlike LoadToHome, it also has the manager run LoadData
        // before the scene change.
        m->isTryingWardrobe = false;
        m->LoadData();
        m->LoadToScene(kSceneHome, 1);
    }
}

// ---- navigation -------------------------------------------------------------------------------

void KZ_CharacterSkinController::ShowPopup(ds::View* popup) {
    if (popup && !popup->activeSelf()) popup->SetActive(true);
}

void KZ_CharacterSkinController::HidePopup(ds::View* popup) {
    if (!popup || !popup->activeInHierarchy()) return;
    // A popup with an animation component is closed through its OnHide, while one without is
    // deactivated at once.
    if (auto* anim = popup->GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        popup->SetActive(false);
    }
}

void KZ_CharacterSkinController::OnBackToHomeTapped() {
    if (hasChangeData && objPopupSave) {
        // Moved to the end of its siblings so that it is drawn above any other popup there.
        objPopupSave->SetAsLastSibling();
        ShowPopup(objPopupSave.get());
    } else {
        LoadImageScene();
    }
}

void KZ_CharacterSkinController::OnWardrobeTapped() {
    if (hasChangeData && objPopupWardrobeSave) {
        ShowPopup(objPopupWardrobeSave.get());
    } else {
        DisplayPopupWardrobe(true);
    }
}

void KZ_CharacterSkinController::OnBackTapped() {
    ds::View* prompt = objPopupSave.get();
    // Without a save prompt the back key does nothing, since the popups are found through the
    // prompt's parent.
    if (!prompt) return;
    // The topmost open popup of the screen closes first (the naming popup, the RGB picker, a
    // prompt); with none open the leave prompt opens, above everything else.
    if (ds::View* popups = prompt->parent()) {
        // Goes from the topmost sibling down. The index is tested before it is decremented, so 3
        // children give 2, 1, 0, and an empty parent never enters the body.
        for (size_t i = popups->childCount(); i-- > 0;) {
            ds::View* popup = popups->child(i);
            if (!popup->activeSelf()) continue;
            HidePopup(popup);
            return;
        }
    } else if (prompt->activeInHierarchy()) {
        HidePopup(prompt);
        return;
    }
    // Reached only when no popup was open. Unlike OnBackToHomeTapped, this asks even when nothing
    // has changed.
    prompt->SetAsLastSibling();
    ShowPopup(prompt);
}

void KZ_CharacterSkinController::SetBackToWardrobe() {
    if (KZ_UserDataHub* m = DollMakerServices::Data()) m->lastTabSelected = 1;
}

void KZ_CharacterSkinController::DisplayPopupWardrobe(bool isShow) {
    // Only showing is handled here; a request to hide does nothing, whereas DisplayPopupStore acts
    // on both.
    if (!isShow) return;
    KZ_UserDataHub* m = DollMakerServices::Data();
    if (m && m->mainPopupController) m->mainPopupController->OnShowWardrobe();
}

void KZ_CharacterSkinController::DisplayPopupStore(bool isShow) {
    KZ_UserDataHub* m = DollMakerServices::Data();
    if (!m || !m->mainPopupController) return;
    KZ_PopupCache* store = m->mainPopupController->popupCacheStore.get();
    if (!store) return;
    if (isShow) {
        store->OnShow();
    } else {
        store->OnHide();
    }
}

void KZ_CharacterSkinController::OnSwitchDecore() {
    RefreshOpenPage();
}

void KZ_CharacterSkinController::OnSaveTapped() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    // A doll already in the saved list keeps its name: the naming popup is for new dolls.
    bool saved = m && m->GetCharacterDataWithId(data.characterId) != nullptr;
    // Tested first, so a try-on gets its own popup even when the doll is already saved. Without a
    // manager `saved` is false and the naming popup is next; a direct save happens for a saved
    // doll or when the popup is not set.
    if (isTryData && objPopupSaveTryDoll) {
        ShowPopup(objPopupSaveTryDoll.get());
    } else if (objPopupName && !saved) {
        ShowPopup(objPopupName.get());
    } else {
        SaveCurrentCharacter();
    }
}
