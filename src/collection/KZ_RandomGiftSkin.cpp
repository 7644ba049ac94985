/*
 * Presents one of two offers, a doll or coins, depending on whether premiumCharacter holds a
 * value, and pays out when a rewarded video reports back. Enabling the popup only schedules
 * RefreshReward, which leaves the controller time to fill in the offer. Doll videos raise the
 * stored count shared with the wardrobe, and the one that reaches the goal runs UnlockData, which
 * replaces the offer with a received view. Disabling the popup hands control back to the
 * controller for the next gift.
 */
#include "collection/KZ_RandomGiftSkin.h"

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "collection/KZ_RandomGiftController.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_ConfigValues.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupAnimation.h"

namespace {
constexpr const char* kRefreshReward = "RefreshReward";
constexpr float kRefreshDelay = 0.05f;
}  // namespace

void KZ_RandomGiftSkin::OnEnable() {
    if (objTitle) objTitle->SetActive(true);
    if (objPopupReceive) objPopupReceive->SetActive(false);
    // Drops a refresh still waiting from an earlier showing, so a quick close and reopen fills the
    // popup once.
    CancelInvoke();
    // After the controller has told the popup what it offers.
    Invoke(kRefreshReward, kRefreshDelay, [this] { RefreshReward(); });
}

void KZ_RandomGiftSkin::OnDisable() {
    // A tap cancelled the controller's schedule, so the cycle resumes here. The test covers a
    // popup disabled before a controller was set.
    if (giftController) giftController->UpdateNextTime();
}

void KZ_RandomGiftSkin::RefreshReward() {
    if (!premiumCharacter) {
        // The amount is kept in the field so that the claim pays what the text promised, even if
        // the remote value changes in between.
        coinReward = CollectionKit::Config().random_gift_coin_reward;
        if (coinText) coinText->SetText("+" + std::to_string(coinReward));
        if (objCoinPopup) objCoinPopup->SetActive(true);
        if (objSkinPopup) objSkinPopup->SetActive(false);
        return;
    }
    const KZ_PremiumCharacterScriptable& d = *premiumCharacter;
    if (objCoinPopup) objCoinPopup->SetActive(false);
    if (objSkinPopup) objSkinPopup->SetActive(true);
    if (characterImage) {
        KZ_ItemArray items = d.itemIds;
        characterImage->UpdateSkinWithData(items, d.hairColor);
    }
    // The items from the last to the first; the slots past them are hidden.
    int count = static_cast<int>(d.rewardItems.size());
    for (int i = 0; i < kItemSlots; ++i) {
        ds::Image* image = listItemImages[i].get();
        if (!image) continue;
        const ds::Sprite* sprite = nullptr;
        if (i < count) {
            // With 4 items, slot 0 shows item 3 and slot 3 shows item 0, while slots 4 and 5 are
            // hidden. With 8 items the slots show items 7 down to 2, and the first two are left
            // out.
            const KZ_ItemInfoData& it = d.rewardItems[count - 1 - i];
            sprite = CollectionKit::ItemPicture(it.decoreId, it.itemId);
        }
        CollectionLook::SetIcon(image, sprite);
        image->SetEnabled(sprite != nullptr);
        // The slot around the picture is switched as well, or an empty frame would stay behind.
        if (ds::View* slot = image->view()->parent()) slot->SetActive(sprite != nullptr);
    }
    RefreshTextAdCount();
}

void KZ_RandomGiftSkin::RefreshTextAdCount() {
    if (!premiumCharacter) return;
    int a = KZ_GameData::GetAdCountWardrobeCell(premiumCharacter->characterId);
    // The same normal-doll goal is used here and in OnAdTapped, so the progress shown matches the
    // count that unlocks.
    int need = KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK;
    if (adText)
        adText->SetText(TrText(TEXT_DEFAULT_AD, adText.get()) + CollectionKit::Progress(a, need));
    if (btnAdText)
        btnAdText->SetText(TrText("AD", btnAdText.get()) + CollectionKit::Progress(a, need));
}

void KZ_RandomGiftSkin::OnAdTapped() {
    if (!premiumCharacter) return;
    int id = premiumCharacter->characterId;
    ds::Ref<KZ_RandomGiftSkin> self = this;
    CollectionKit::ShowVideo("gift_skin_video_unlock_" + std::to_string(id), [self, id] {
        // The report comes later, when the popup may be destroyed or may offer another doll; it
        // counts only for the doll the video was started for.
        if (!self || !self->premiumCharacter || self->premiumCharacter->characterId != id) return;
        int need = KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK;
        // Already reached (the wardrobe's videos count too): nothing more to pay or unlock.
        if (KZ_GameData::GetAdCountWardrobeCell(id) >= need) return;
        int n = KZ_GameData::IncreaseAdCountWardrobe(id);
        // With a goal of 3, counts 1 and 2 pay 100 coins each, and count 3 unlocks the doll and
        // pays no coins.
        if (n < need) {
            if (KZ_UserDataHub* data = KZ_UserDataHub::instance)
                data->OnCoinReward(KZ_WardrobeCharacterCell::kCoinsPerVideo);
        } else {
            self->UnlockData();
        }
        self->RefreshTextAdCount();
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
        CollectionKit::Log("ad_rewarded_gift_skin_unlock");
    });
}

void KZ_RandomGiftSkin::UnlockData() {
    if (!premiumCharacter) return;
    const KZ_PremiumCharacterScriptable& d = *premiumCharacter;
    CollectionKit::UnlockRewardItems(d);
    // Saved now rather than at the next save: a closed app must not lose the new items.
    CollectionKit::SaveItems();
    KZ_GameData::SetPremiumUnlocked(d.characterId);
    CollectionKit::Log("gift_skin_unlocked", "wardrobe_id", d.characterId);
    CollectionKit::RaiseNewSkin();
    KZ_GameData::SetQuestCountWardrobe(KZ_GameData::questCountWardrobe() + 1);
    // The received view is cloned from the offer, so the offer is hidden only once the clone has
    // been made.
    ShowPopupReceiveSkin();
    if (objSkinPopup) objSkinPopup->SetActive(false);
    if (objTitle) objTitle->SetActive(false);
}

void KZ_RandomGiftSkin::ShowPopupReceiveSkin() {
    ds::View* holder = popupReceiveContent.get();
    if (!holder || !objSkinPopup) return;
    // Each showing adds one copy as the holder's child, so removing the first child at once keeps
    // an earlier doll from lying under the new one.
    if (ds::View* old = holder->child(0)) ds::DestroyImmediate(old);
    ds::View* copy = ds::Instantiate(objSkinPopup.get(), holder);
    if (!copy) return;
    copy->SetActive(true);
    copy->SetAnchoredPosition({0, 0});
    // Its progress line and its video button.
    for (int i : {2, 3})
        if (ds::View* v = copy->child(i)) v->SetActive(false);
    if (objPopupReceive) objPopupReceive->SetActive(true);
    // The copy grows from almost nothing to full size, and OutBack carries it slightly past 1
    // before it settles.
    copy->SetLocalScale(1e-5f);
    ds::Tweens::Scale(copy, 1, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
}

void KZ_RandomGiftSkin::OnCoinClaimTapped() {
    ds::Ref<KZ_RandomGiftSkin> self = this;
    // Payment waits for the video's report; if the popup has been destroyed by then, nothing is
    // paid or counted.
    CollectionKit::ShowVideo("gift_coin_video_claim", [self] {
        if (!self) return;
        if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->OnCoinReward(self->coinReward);
        self->Hide();
        CollectionKit::Log("ad_rewarded_gift_coin_video_claim");
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    });
}

void KZ_RandomGiftSkin::OnCloseTapped() {
    Hide();
}

// Closes through the popup animation when the view has one. Without it the view is deactivated
// directly, which runs OnDisable and so schedules the next gift.
void KZ_RandomGiftSkin::Hide() {
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        view()->SetActive(false);
    }
}
