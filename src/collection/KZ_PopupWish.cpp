/*
 * Gives out random locked reward items from the dolls of the selected tab, paid for by a stored
 * free wish, a rewarded video or coins. All three ways end in OnUnlock, which draws from
 * lockedItems, records the item and celebrates a doll it completes. UpdateView rebuilds
 * lockedItems, and CheckFreeWish reads it to place the buttons, so CheckFreeWish has to run after
 * UpdateView. characterIndex counts from 1 and only selects the doll on show; it does not narrow
 * the draw.
 */
#include "collection/KZ_PopupWish.h"

#include <algorithm>

#include "collection/CollectionKit.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_PopupWishDetail.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_ConfigValues.h"
#include "ui/localization/KZ_Localization.h"

void KZ_PopupWish::Awake() {
    ds::Ref<KZ_PopupWish> self = this;
    // This helper serves handlers without arguments; the two tab buttons pass a flag and so have
    // their own lambdas. Each listener tests `self` in case the popup is gone when the click
    // arrives.
    auto bind = [self](ds::Button* b, void (KZ_PopupWish::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
    };
    if (btnNextIssue)
        btnNextIssue->onClick.AddListener([self] {
            if (self) self->OnSelectTab(true);
        });
    if (btnPeriod)
        btnPeriod->onClick.AddListener([self] {
            if (self) self->OnSelectTab(false);
        });
    bind(btnNext.get(), &KZ_PopupWish::OnNextTapped);
    bind(btnPrevious.get(), &KZ_PopupWish::OnPreviousTapped);
    RefreshConfig();
}

void KZ_PopupWish::OnEnable() {
    characterIndex = 1;
    OnSelectTab(false);
    UpdateSlideButton();
}

// Index 1 maps to the first doll. An empty tab, or an index outside 1 to the tab's size, gives
// null, and UpdateView then leaves the previous doll and name in place.
const KZ_PremiumCharacterScriptable* KZ_PopupWish::SelectedSkin() const {
    const auto& skins = TabSkins();
    if (characterIndex < 1 || characterIndex > static_cast<int>(skins.size())) return nullptr;
    return &skins[characterIndex - 1];
}

void KZ_PopupWish::RefreshConfig() {
    wish_price = CollectionKit::Config().wish_price;
    if (textPrice) textPrice->SetText(std::to_string(wish_price));
}

void KZ_PopupWish::OnSelectTab(bool isNextIssue) {
    characterIndex = 1;
    selectedThisPeriod = !isNextIssue;
    UpdateTabView();
    UpdateView();
    UpdateSlideButton();
    CheckFreeWish();
}

void KZ_PopupWish::UpdateTabView() {
    auto look = [this](ds::Button* button, ds::Text* label, bool selected) {
        if (auto* image = button ? button->GetComponent<ds::Image>() : nullptr)
            image->SetColor(selected ? ds::Color::White() : disableColorButton);
        if (label) label->SetColor(selected ? ds::Color::White() : disableColorText);
    };
    look(btnPeriod.get(), textPeriod.get(), selectedThisPeriod);
    look(btnNextIssue.get(), textNextIssue.get(), !selectedThisPeriod);
}

void KZ_PopupWish::UpdateSlideButton() {
    // With four dolls, index 1 hides the previous button and index 4 the next one. An empty tab
    // hides both, since 1 is not below 0.
    int count = static_cast<int>(TabSkins().size());
    if (btnPrevious) btnPrevious->view()->SetActive(characterIndex > 1);
    if (btnNext) btnNext->view()->SetActive(characterIndex < count);
}

void KZ_PopupWish::OnNextTapped() {
    if (characterIndex >= static_cast<int>(TabSkins().size())) return;
    ++characterIndex;
    UpdateSlideButton();
    UpdateView();
}

void KZ_PopupWish::OnPreviousTapped() {
    if (characterIndex <= 1) return;
    --characterIndex;
    UpdateSlideButton();
    UpdateView();
}

void KZ_PopupWish::UpdateView() {
    if (textCoin) textCoin->SetText(std::to_string(KZ_GameData::coin()));
    if (const KZ_PremiumCharacterScriptable* skin = SelectedSkin()) {
        if (textSkinName) textSkinName->SetText(skin->skinName);
        if (characterImage) {
            KZ_ItemArray items = skin->itemIds;
            characterImage->UpdateSkinWithData(items, skin->hairColor);
        }
    }
    // The list is rebuilt on every refresh, even when only sliding to another doll, so items
    // unlocked meanwhile drop out.
    lockedItems = GetListLockedItems();
    bool any = !lockedItems.empty();
    if (btnAd) btnAd->SetInteractable(any);
    if (btnCoin) btnCoin->SetInteractable(any);
}

// An item is listed once for each doll that rewards it. If two dolls share an item in a list of
// ten entries, its chance is 2 in 10.
std::vector<ItemDetailData> KZ_PopupWish::GetListLockedItems() const {
    std::vector<ItemDetailData> list;
    for (const KZ_PremiumCharacterScriptable& doll : TabSkins()) {
        for (const KZ_ItemInfoData& it : doll.rewardItems) {
            if (KZ_GameData::IsCharacterItemUnlock(it.decoreId, it.itemId)) continue;
            list.push_back({it, CollectionKit::ItemPicture(it.decoreId, it.itemId)});
        }
    }
    if (list.size() > 1) KZ_Utilities::Shuffle(list);
    return list;
}

void KZ_PopupWish::CheckFreeWish() {
    int free = KZ_GameData::freeWish();
    if (textFreeCount)
        textFreeCount->SetText(TrFormat("Free ({0})", {std::to_string(free)}, textFreeCount.get()));
    // Without the free button, the ad and coin buttons move to their alone positions to close the
    // gap. Leftover free wishes do not show the button once the tab has nothing locked.
    bool shown = free > 0 && !lockedItems.empty();
    if (btnFree) btnFree->view()->SetActive(shown);
    auto placeX = [](ds::Button* b, float x) {
        if (b) b->view()->SetAnchoredPosition({x, b->view()->anchoredPosition().y});
    };
    placeX(btnAd.get(), shown ? adX : adAloneX);
    placeX(btnCoin.get(), shown ? coinX : coinAloneX);
}

void KZ_PopupWish::OnFreeUnlock() {
    int free = KZ_GameData::freeWish();
    // A free wish is spent only on a wish that can give something.
    if (free <= 0 || lockedItems.empty()) {
        if (btnFree) btnFree->view()->SetActive(false);
        return;
    }
    // The wish is deducted before the unlock. The first CheckFreeWish shows the lower count; the
    // second is needed because OnUnlock rebuilds lockedItems, and taking the last item must hide
    // the button even with wishes left.
    KZ_GameData::SetFreeWish(free - 1);
    CheckFreeWish();
    OnUnlock();
    CheckFreeWish();
}

// This is the wish paid for by video; the stored free wish count is not touched. The draw happens
// in the callback, where OnUnlock checks again that something is still locked.
void KZ_PopupWish::OnFreeTapped() {
    if (lockedItems.empty()) return;  // nothing left to wish for: no video for nothing
    ds::Ref<KZ_PopupWish> self = this;
    CollectionKit::ShowVideo("wish_unlock_ad_reward", [self] {
        if (!self) return;
        self->OnUnlock();
        self->CheckFreeWish();
        CollectionKit::LogText("ad_rewarded_wish", "wish_type", self->WishType());
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    });
}

void KZ_PopupWish::OnCoinTapped() {
    // Coins are taken only for a wish that can give something.
    if (lockedItems.empty()) return;
    // A failed payment ends the wish before anything is drawn. The amount is the same wish_price
    // that RefreshConfig put on the label.
    if (!CollectionKit::Pay(wish_price)) return;
    OnUnlock();
    CheckFreeWish();
    CollectionKit::LogText("popup_wish_coin_wish", "wish_type", WishType());
}

void KZ_PopupWish::OnUnlock() {
    if (lockedItems.empty()) return;
    int pick = KZ_Utilities::RandomRange(0, static_cast<int>(lockedItems.size()));
    const ItemDetailData item = lockedItems[pick];
    // Which dolls this wish completes, to celebrate the first of them.
    std::vector<int> before;
    // The snapshot must be taken before the item is unlocked, or a doll finished by this wish
    // would look finished already. Say doll 10 is complete and doll 11 lacks one item: `before`
    // holds 10, the draw completes 11, and 11 is celebrated.
    for (const auto& doll : TabSkins())
        if (IsUnlockAllItem(doll)) before.push_back(doll.characterId);

    if (KZ_UserDataHub* data = KZ_UserDataHub::instance)
        data->ShowPopupReceiveItem(item.itemSprite);
    KZ_GameData::SetCharacterItemUnlock(item.itemInfo.decoreId, item.itemInfo.itemId, true);
    CollectionKit::SaveItems();
    CheckUnlockSkin();
    for (const auto& doll : TabSkins()) {
        bool was = std::find(before.begin(), before.end(), doll.characterId) != before.end();
        if (!was && IsUnlockAllItem(doll)) {
            if (KZ_CollectionHolders* h = KZ_CollectionHolders::instance)
                h->ShowCharacterReward(doll);
            // A shared item can complete two dolls at once. Only the first in tab order is
            // celebrated, but CheckUnlockSkin has already unlocked both.
            break;
        }
    }
    // Refreshing last takes the drawn item out of lockedItems, so the next wish cannot give it
    // again.
    UpdateView();
}

void KZ_PopupWish::CheckUnlockSkin() {
    // Every complete doll of the tab is marked, not just one finished by this wish, so a doll
    // whose items were unlocked elsewhere is caught up here.
    for (const KZ_PremiumCharacterScriptable& doll : TabSkins()) {
        if (!IsUnlockAllItem(doll)) continue;
        KZ_GameData::UnlockPremiumCharacter(doll.characterId);
        // The unlock mark too: the ad count alone falls short once the remote count asks for
        // more than three videos, and the wardrobe would show the doll locked again.
        KZ_GameData::SetPremiumUnlocked(doll.characterId);
    }
}

bool KZ_PopupWish::IsUnlockAllItem(const KZ_PremiumCharacterScriptable& character) {
    return CollectionKit::IsUnlockAllItem(character);
}

void KZ_PopupWish::ShowPopupWishDetail() {
    KZ_PopupWishDetail* detail = wishDetail.get();
    if (!detail) return;
    detail->view()->SetActive(true);
    // The detail receives the dolls of the tab selected at this moment, and the title below
    // follows the same flag.
    detail->UpdateListData(TabSkins());
    detail->UpdateTextTitle(selectedThisPeriod ? "This Period" : "Next Issue");
}
