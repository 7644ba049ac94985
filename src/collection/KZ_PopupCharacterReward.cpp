/*
 * Fills the popup from one premium doll and unlocks that doll on claim. UpdateView keeps a copy in
 * shownCharacter and OnClaimTapped works from it, so a claim before the first UpdateView unlocks
 * nothing and only hides the popup. Pictures are settled in a local array before they reach the
 * images, so each image is set once, with the winner of its slot.
 */
#include "collection/KZ_PopupCharacterReward.h"

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "core/KZ_GameData.h"
#include "doll/DecorePagePrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_DecoreConfigScriptable.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popup/KZ_PopupAnimation.h"

// Categories that share a slot are ranked by `replace`, which makes the result independent of item
// order: a sock listed before a shoe keeps slot 4 because the shoe only fills, and a sock listed
// after it overwrites. Between two that fill, such as lip and shoe, the first listed wins.
KZ_PopupCharacterReward::Slot KZ_PopupCharacterReward::SlotFor(int category) {
    switch (category) {
        case KZ_CharacterItemType::fronthair:
            return {2, false};
        case KZ_CharacterItemType::backhair:
            return {5, false};
        case KZ_CharacterItemType::eye:
            return {1, false};
        case KZ_CharacterItemType::lip:
            return {4, false};
        case KZ_CharacterItemType::insideshirt:
            return {0, true};
        case KZ_CharacterItemType::skirt:
            return {0, false};
        case KZ_CharacterItemType::dress:
            return {3, false};
        case KZ_CharacterItemType::sock:
            return {4, true};
        case KZ_CharacterItemType::shoe:
            return {4, false};
        case KZ_CharacterItemType::hat:
            return {3, true};
        case KZ_CharacterItemType::wing:
            return {5, true};
        default:
            return {};
    }
}

void KZ_PopupCharacterReward::UpdateView(const KZ_PremiumCharacterScriptable& d) {
    shownCharacter = d;
    if (characterImage) {
        KZ_ItemArray items = d.itemIds;
        characterImage->UpdateSkinWithData(items, d.hairColor);
    }
    if (txtName) txtName->SetText(d.skinName);
    std::array<const ds::Sprite*, kSlotCount> set{};
    for (const KZ_ItemInfoData& it : d.rewardItems) {
        Slot slot = SlotFor(it.decoreId);
        if (slot.index < 0) continue;
        const std::string* name =
            iconConfig ? iconConfig->SpriteName(it.decoreId, it.itemId) : nullptr;
        const ds::Sprite* sprite = name ? ds::Sprites::Get(*name) : nullptr;
        // An item without a picture never claims its slot, so a lower-ranked item can still show
        // there.
        if (!sprite) {
            ds::Log::Warn("character reward: doll {} has no picture for item {} of category {}",
                          d.characterId, it.itemId, it.decoreId);
            continue;
        }
        if (slot.replace || !set[slot.index])
            set[slot.index] = DecorePagePrefabs::CellPicture(*sprite, it.decoreId).get();
    }
    for (int i = 0; i < kSlotCount; ++i) {
        ds::Image* image = itemImages[i].get();
        if (!image) continue;
        CollectionLook::SetIcon(image, set[i]);
        // The parent cell is switched, not just the image, so an unused slot leaves no empty
        // frame. Slots filled for an earlier doll are cleared here too.
        if (ds::View* cell = image->view()->parent()) cell->SetActive(set[i] != nullptr);
    }
}

void KZ_PopupCharacterReward::OnUnlockSkins(const KZ_PremiumCharacterScriptable& d) {
    KZ_GameData::UnlockPremiumCharacter(d.characterId);
    KZ_GameData::SetPremiumUnlocked(d.characterId);
    UnlockAllRewards(d);
}

void KZ_PopupCharacterReward::UnlockAllRewards(const KZ_PremiumCharacterScriptable& character) {
    CollectionKit::UnlockRewardItems(character);
    CollectionKit::SaveItems();
}

void KZ_PopupCharacterReward::OnClaimTapped() {
    if (shownCharacter) OnUnlockSkins(*shownCharacter);
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}
