/*
 * Runs one item cell: it shows whether the item is locked, new or worn, and a tap either puts it
 * on the doll or offers to unlock it. UpdateData reads the lock state and sets isAvailable, and
 * OnClick goes by that flag. Every unlock route therefore stores the unlock first, then calls
 * UpdateData, then OnClick, which dresses the doll as a normal tap would. The worn mark comes from
 * the skin controller's selection array, which the buttons share.
 */
#include "doll/KZ_ItemButton.h"

#include "core/KZ_CharacterDecoreOps.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DecorePagePrefabs.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_CharacterDecorePage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_IBattleDressing.h"
#include "doll/KZ_ItemAvailability.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {

void SetActive(const ds::Ref<ds::View>& v, bool on) {
    if (v) v->SetActive(on);
}

bool Showing(const ds::Ref<ds::View>& v) {
    return v && v->activeSelf();
}

// Hair pictures are drawn pale to be tinted: the cells show them in the doll's hair colour, white
// hair too (the cells' pastel ground keeps it visible).
ds::Color HairCellTint(ds::Color hair) {
    // Alpha is fixed at 1, so the hair's own alpha does not reach the cell.
    return {hair.r, hair.g, hair.b, 1};
}

}  // namespace

bool KZ_ItemButton::IsBattle() const {
    // The page's flag can be set while no battle is registered, so callers test
    // KZ_IBattleDressing::current again before using it.
    return (decorePage && decorePage->isBattle) || KZ_IBattleDressing::current != nullptr;
}

// Null for a none item, when no content is available, or when the catalogue has no such item.
const ds::Sprite* KZ_ItemButton::ItemSprite() const {
    if (isNoneItem) return nullptr;
    const DollContent* content = DollContent::Get();
    const std::string* name =
        content ? content->decoreConfig.SpriteName(decoreId, decoreItemIndex) : nullptr;
    return name ? ds::Sprites::Get(*name) : nullptr;
}

const ds::Sprite* KZ_ItemButton::CardSprite() const {
    const ds::Sprite* sprite = ItemSprite();
    return sprite ? DecorePagePrefabs::CellPicture(*sprite, decoreId).get() : nullptr;
}

void KZ_ItemButton::SetDecorePage(KZ_CharacterDecorePage* page) {
    decorePage = page;
}

void KZ_ItemButton::UpdateData() {
    if (unlockCondition != ItemConditionType::NONE && !isNoneItem) {
        KZ_ItemAvailability a =
            KZ_ItemAvailability::Read(unlockCondition, decoreId, decoreItemIndex);
        // A hidden item returns early, leaving its badges, isAvailable and worn mark as they were.
        if (!a.shown) {
            view()->SetActive(false);
            return;
        }
        if (!a.available && IsBattle() && KZ_IBattleDressing::current) {
            KZ_IBattleDressing::current->AddLockedIcon(CardSprite());
        }
        SetActive(objAdIcon, a.lockBadge);
        isAvailable = a.available;
        SetActive(objNewTag, a.newTag);
    } else {
        isAvailable = true;
        SetActive(objAdIcon, false);
        SetActive(objNewTag, false);
    }
    UpdateView();
}

void KZ_ItemButton::UpdateView() {
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    bool worn = doll && decoreId >= 0 && decoreId < KZ_Const::CATEGORY_COUNT &&
                doll->listItemIdSelected()[decoreId] == decoreItemIndex;
    // The page is told which button is worn, so that its ResetLastButton has one to work on when
    // another item is picked.
    if (worn && decorePage) decorePage->lastButton = this;
    SetSelectedImage(worn);
    // The tint is read from the doll at each call, so after a hair colour change the cells keep
    // the old tint until UpdateView runs again.
    if (doll && image && !isNoneItem &&
        (decoreId == KZ_CharacterItemType::fronthair ||
         decoreId == KZ_CharacterItemType::backhair)) {
        image->SetColor(HairCellTint(KZ_CharacterDecoreOps::GetHairColor(doll->data)));
    }
}

void KZ_ItemButton::SetSelectedImage(bool selected) {
    SetActive(objSelectedBG, selected);
    SetActive(objSelectedChecked, selected);
}

void KZ_ItemButton::ResetImageColor() {
    if (image) image->SetColor(ds::Color::White());
}

void KZ_ItemButton::OnClick() {
    if (!isAvailable) {
        OnAdTapped();
        return;
    }
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    if (!doll) return;
    // Takes back the AddTryAdItem of an earlier tap on a locked item of this category; the click
    // that follows an unlock passes here too.
    if (IsBattle() && KZ_IBattleDressing::current) {
        KZ_IBattleDressing::current->RemoveTryAdItem(decoreId);
    }
    // The visible tag stands for the stored new state. Writing 1 keeps the item unlocked, and the
    // next UpdateData no longer shows the tag.
    if (Showing(objNewTag)) {
        KZ_GameData::SetCharacterItemUnlockState(decoreId, decoreItemIndex, 1);
        objNewTag->SetActive(false);
    }
    // Has to come before the selection changes, or the undo step would already hold the new item.
    doll->PushHistory();
    doll->listItemIdSelected()[decoreId] = decoreItemIndex;
    if (decorePage) decorePage->ResetLastButton();
    // Applies to the none item of these categories as well, so it must run before the
    // paintImagePath test below.
    if (decoreId == KZ_CharacterItemType::outcoat || decoreId == KZ_CharacterItemType::dress) {
        doll->ClearPaintDress();
    }
    if (isNoneItem) {
        doll->ChangeDecoreItem(decoreId, -1);
        const KZ_ItemArray& sel = doll->listItemIdSelected();
        // The default arm comes back only when no outcoat, dress or painted dress is left, since
        // each of these may bring its own arms.
        if (sel[KZ_CharacterItemType::outcoat] == -1 && sel[KZ_CharacterItemType::dress] == -1 &&
            doll->data.paintImagePath.empty()) {
            doll->HideArm();
        }
        if (decorePage) decorePage->SetSelectedItem(-1);
        return;
    }
    doll->ChangeDecoreItem(decoreId, decoreItemIndex);
    if (decorePage) {
        // Where none is not allowed the page gets the index less one: item 3 is passed as 2,
        // elsewhere as 3.
        decorePage->SetSelectedItem(KZ_IsNotAllowNone(decoreId) ? decoreItemIndex - 1
                                                                : decoreItemIndex);
    }
}

void KZ_ItemButton::OnAdTapped() {
    if (IsBattle()) {
        ShowLockItemPanel();
        if (KZ_IBattleDressing::current) KZ_IBattleDressing::current->AddTryAdItem(decoreId);
        return;
    }
    // The video ends later, when this button may be gone, so the callback holds a reference and
    // tests it first.
    ds::Ref<KZ_ItemButton> self = this;
    DollMakerServices::ShowVideo("item_unlock", [self] {
        if (!self) return;
        KZ_GameData::SetCharacterItemUnlock(self->decoreId, self->decoreItemIndex, true);
        KZ_UserDataHub* m = DollMakerServices::Data();
        if (m) {
            m->SaveItemsData();
            m->ShowPopupReceiveItem(self->CardSprite());
        }
        // isAvailable has to be refreshed before OnClick, which would otherwise go to OnAdTapped
        // and offer the video again.
        self->UpdateData();
        self->OnClick();
        DollMakerServices::LogEvent("ad_rewarded_character_item",
                                    {{"item_id", std::to_string(self->decoreId) + "_" +
                                                     std::to_string(self->decoreItemIndex)}});
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
        self->CheckQuest();
    });
}

void KZ_ItemButton::ShowLockItemPanel() {
    KZ_IBattleDressing* battle = KZ_IBattleDressing::current;
    if (!battle) return;
    ds::Ref<KZ_ItemButton> self = this;
    const ds::Sprite* icon = CardSprite();
    // The name is copied because the callbacks log it later; without a picture it is empty.
    std::string pictureName = icon ? icon->name : std::string();
    auto watchAd = [self, pictureName] {
        DollMakerServices::ShowVideo("character_item_unlock", [self, pictureName] {
            if (!self) return;
            self->UnlockAndPutOn();
            KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
            DollMakerServices::LogEvent("item_unlock", {{"unlock_type", "ad"},
                                                        {"position", "battle_item_unlock"},
                                                        {"item_id", pictureName}});
        });
    };
    // Coins lead to the same unlock as the video but leave the ad quest count alone.
    auto useGem = [self, pictureName] {
        if (!self) return;
        self->UnlockAndPutOn();
        DollMakerServices::LogEvent("item_unlock", {{"unlock_type", "coin"},
                                                    {"position", "battle_item_unlock"},
                                                    {"item_id", pictureName}});
    };
    battle->ShowUnlockPopup(icon, watchAd, useGem);
}

void KZ_ItemButton::UnlockAndPutOn() {
    if (KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance) {
        // Emptying the category first keeps UpdateData from marking an item as worn there; OnClick
        // then fills it with the unlocked one.
        doll->listItemIdSelected()[decoreId] = -1;
    }
    KZ_GameData::SetCharacterItemUnlock(decoreId, decoreItemIndex, true);
    UnlockItem();
}

void KZ_ItemButton::UnlockItem() {
    if (KZ_UserDataHub* m = DollMakerServices::Data()) {
        m->SaveItemsData();
        m->ShowPopupReceiveItem(CardSprite());
    }
    UpdateData();
    OnClick();
    CheckQuest();
}

// Called after an unlock, not on a plain tap of an available item. The cases are category numbers,
// so renumbering KZ_CharacterItemType would shift items to another quest. An unlock in category 9
// adds one to the dress count, one in category 12 adds nothing.
void KZ_ItemButton::CheckQuest() {
    switch (decoreId) {
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            KZ_GameData::SetQuestCountDress(KZ_GameData::questCountDress() + 1);
            break;
        case 6:
        case 14:
        case 15:
        case 16:
        case 17:
            KZ_GameData::SetQuestCountSubface(KZ_GameData::questCountSubface() + 1);
            break;
        case 1:
        case 2:
            KZ_GameData::SetQuestCountHair(KZ_GameData::questCountHair() + 1);
            break;
        default:
            break;
    }
}
