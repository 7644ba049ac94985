/*
 * Keeps a doll's card in step with the stored unlock state and turns rewarded videos into coins or
 * an unlock. UpdateViewData derives isUnlocked from the stored video count and the unlock mark,
 * and it runs both before and after a video is counted. Below the goal a video pays coins; at the
 * goal UnlockData grants the reward items and sets the mark. Trying a doll on hands a record of
 * its look to the user data hub, which then loads the character scene.
 */
#include "collection/KZ_WardrobeCharacterCell.h"

#include "collection/CollectionKit.h"
#include "collection/KZ_PopupWardrobe.h"
#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

// Shared by all cells and also read by the random gift, so a remote change moves the goal in both
// places. The holiday goal below is not touched by the remote target.
int KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK = 3;
int KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK_HALLOWEEN = 3;

void KZ_WardrobeCharacterCell::InstallRemoteTarget() {
    // The callback captures nothing and writes only the static, so it does not depend on a living
    // cell. A rejected value leaves the previous goal in force.
    KZ_RemoteConfigController::targets().setCountAdUnlock = [](int value) {
        // A count below one would unlock every doll without a video.
        if (value >= 1) COUNT_AD_UNLOCK = value;
    };
}

int KZ_WardrobeCharacterCell::GetUnlockAdCount() const {
    return isHalloweenCell ? COUNT_AD_UNLOCK_HALLOWEEN : COUNT_AD_UNLOCK;
}

void KZ_WardrobeCharacterCell::UpdateViewData() {
    const KZ_PremiumCharacterScriptable& d = premiumCharacterData;
    KZ_PopupWardrobe* popup = popupWardrobe.get();
    bool holidayShow = popup && popup->isHalloweenShow;
    bool shown = false;
    // This branch only affects what is shown: neither the video count nor the unlock mark is
    // written. The progress texts can be skipped because an unlocked card hides them below.
    if (!holidayShow && d.canGotInWardrobe && popup && popup->isUnlockFullWardrobe) {
        isUnlocked = true;
        shown = true;
    } else {
        int a = KZ_GameData::GetAdCountWardrobeCell(d.characterId);
        int need = GetUnlockAdCount();
        if (a >= need) {
            isUnlocked = true;
            // The mark outlasts a change of the goal: a doll marked at 3 videos stays unlocked if
            // the goal later rises to 5, because the other branch then reads the mark.
            if (!KZ_GameData::IsPremiumUnlocked(d.characterId))
                KZ_GameData::SetPremiumUnlocked(d.characterId);
        } else {
            // Unlocked elsewhere: a wish, an offer, the sign-in or a reward.
            isUnlocked = KZ_GameData::IsPremiumUnlocked(d.characterId);
        }
        // The holiday variant shows holiday cells only, locked or not. Otherwise a doll that
        // cannot be got in the wardrobe stays hidden until it has been unlocked some other way.
        shown = holidayShow ? isHalloweenCell : (isUnlocked || d.canGotInWardrobe);
        if (adText)
            adText->SetText(TrText(TEXT_DEFAULT_AD, adText.get()) +
                            CollectionKit::Progress(a, need));
        if (adButton) {
            if (ds::Text* label = PopupKit::ButtonLabel(adButton->GetComponent<ds::Button>()))
                label->SetText(TrText("AD", label) + CollectionKit::Progress(a, need));
        }
    }
    view()->SetActive(shown);
    // The video button and the try-on button are opposites, so a card offers one or the other.
    if (adText) adText->view()->SetActive(!isUnlocked);
    if (adButton) adButton->SetActive(!isUnlocked);
    if (tryButton) tryButton->SetActive(isUnlocked);
    if (objLock) objLock->SetActive(!isUnlocked);
}

void KZ_WardrobeCharacterCell::DrawDoll() {
    if (!characterImage) return;
    KZ_ItemArray items = premiumCharacterData.itemIds;
    characterImage->UpdateSkinWithData(items, premiumCharacterData.hairColor);
}

void KZ_WardrobeCharacterCell::OnAdTapped() {
    // The card may be destroyed while the video plays, so the callback holds a reference it can
    // test instead of a bare this.
    ds::Ref<KZ_WardrobeCharacterCell> self = this;
    std::string place =
        std::string(Kind()) + "_video_unlock_" + std::to_string(premiumCharacterData.characterId);
    CollectionKit::ShowVideo(place, [self] {
        if (self) self->OnVideoRewarded();
    });
}

void KZ_WardrobeCharacterCell::OnVideoRewarded() {
    // A doll already unlocked (by another video's late report, a wish or an offer meanwhile)
    // takes no further count and pays nothing.
    UpdateViewData();
    if (isUnlocked) return;
    int n = KZ_GameData::IncreaseAdCountWardrobe(premiumCharacterData.characterId);
    // With a goal of 3, counts 1 and 2 pay 100 coins each; count 3 brings the unlock instead of
    // coins.
    if (n < GetUnlockAdCount()) {
        if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->OnCoinReward(kCoinsPerVideo);
    } else {
        UnlockData();
    }
    // Draws the new count or, after UnlockData has set the mark, switches the card to its try-on
    // button.
    UpdateViewData();
    KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    CollectionKit::Log(std::string("ad_rewarded_") + Kind() + "_unlock");
}

void KZ_WardrobeCharacterCell::UnlockData() {
    const KZ_PremiumCharacterScriptable& d = premiumCharacterData;
    CollectionKit::UnlockRewardItems(d);
    // Saving comes before the popup and the notices, so the granted items are already stored when
    // the celebration starts.
    CollectionKit::SaveItems();
    CollectionKit::Log(std::string(Kind()) + "_unlocked", "wardrobe_id", d.characterId);
    if (KZ_PopupWardrobe* popup = popupWardrobe.get()) popup->ShowPopupReceive(this);
    CollectionKit::RaiseNewSkin();
    if (KZ_PopupWardrobe* popup = popupWardrobe.get()) popup->RefreshTabNoti();
    // Sets the mark directly instead of leaving it to the next refresh, since readers outside this
    // card, such as the random gift's draw, check it too.
    KZ_GameData::SetPremiumUnlocked(d.characterId);
    KZ_GameData::SetQuestCountWardrobe(KZ_GameData::questCountWardrobe() + 1);
}

void KZ_WardrobeCharacterCell::OnTryTapped() {
    // The flag is set here and not in TryData, so it has to be raised before the scene load that
    // TryData starts.
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->isTryingWardrobe = true;
    TryData();
}

void KZ_WardrobeCharacterCell::TryData() {
    const KZ_PremiumCharacterScriptable& d = premiumCharacterData;
    // A fresh record is filled with just the items and the hair colour; its other fields keep
    // their defaults.
    KZ_CharacterDecoreData record;
    record.listSelectedItemId = d.itemIds;  // a copy: the doll maker never edits the definition
    record.hairR = d.hairColor.r;
    record.hairG = d.hairColor.g;
    record.hairB = d.hairColor.b;
    CollectionKit::Log(std::string(Kind()) + "_try", "wardrobe_id", d.characterId);
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!data) return;
    // The look is selected before the load begins, so that the character scene finds it in place.
    data->SetSelectedCharacter(record);
    if (data->popupWardrobe) data->popupWardrobe->OnHide();
    data->LoadToScene(KZ_SceneType::character, 0.8f);
}
