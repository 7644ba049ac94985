/*
 * Draws a random look, shows it and turns it into a saved doll after a rewarded video.
 * GetRandomDoll stores the look in selectedIndex, selectedSkinId and selectedHairColor; OnAdTapped
 * and ClaimDoll read only those, so a draw has to come first.
 */
#include "collection/KZ_PopupDollTest.h"

#include "collection/CollectionKit.h"
#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "studio/KZ_ScrollCharacters.h"
#include "ui/home/KZ_HomeController.h"

// Reopening returns to the teaser but keeps selectedIndex, so the first draw after it still avoids
// the previous look.
void KZ_PopupDollTest::OnEnable() {
    UpdateView(false);
    if (objPopupReward) objPopupReward->SetActive(false);
    if (txtCoin) txtCoin->SetText(std::to_string(KZ_GameData::coin()));
}

void KZ_PopupDollTest::UpdateView(bool s) {
    if (objMultipeCharacters) objMultipeCharacters->SetActive(!s);
    if (objMultipeCharacterButton) objMultipeCharacterButton->SetActive(!s);
    if (objSingleCharacter) objSingleCharacter->SetActive(s);
    if (objSingleCharacterButton) objSingleCharacterButton->SetActive(s);
}

void KZ_PopupDollTest::GetRandomDoll() {
    // The index goes straight into arrays of five, so the upper bound must be exclusive. The loop
    // rejects one value at most: after look 3 it accepts 0, 1, 2 or 4, and at the initial -1 it
    // accepts any.
    int index = KZ_Utilities::RandomRange(0, kLookCount);
    while (index == selectedIndex) index = KZ_Utilities::RandomRange(0, kLookCount);
    selectedIndex = index;
    selectedSkinId = listSkinIds()[index];
    selectedHairColor = hairColors[index];
    UpdateView(true);
    if (resultCharacterImage) {
        KZ_ItemArray items = selectedSkinId;
        resultCharacterImage->UpdateSkinWithData(items, selectedHairColor);
    }
}

void KZ_PopupDollTest::OnAdTapped() {
    if (selectedIndex < 0) return;  // nothing drawn yet
    ds::Ref<KZ_PopupDollTest> self = this;
    // The claim sits in the callback, so the doll is saved only when that runs. The popup may be
    // gone by then, hence the test of `self`.
    CollectionKit::ShowVideo("test_doll_claim", [self] {
        if (!self) return;
        self->ClaimDoll();
        if (self->objPopupReward) self->objPopupReward->SetActive(true);
        if (self->rewardCharacterImage) {
            KZ_ItemArray items = self->selectedSkinId;
            self->rewardCharacterImage->UpdateSkinWithData(items, self->selectedHairColor);
        }
        CollectionKit::Log("ad_rewarded_test_doll_claim");
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
    });
}

void KZ_PopupDollTest::ClaimDoll() {
    KZ_CharacterDecoreData record;
    record.listSelectedItemId = selectedSkinId;
    record.hairR = selectedHairColor.r;
    record.hairG = selectedHairColor.g;
    record.hairB = selectedHairColor.b;
    // The id follows the current count: a count of 3 gives id 4 and the name "character4".
    record.characterId = KZ_GameData::currentCharacterIdCount() + 1;
    record.characterName = "character" + std::to_string(record.characterId);
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->SaveNewCharacter(record);
    // The new doll shows at once in the studio's doll list and, for a first doll, on the home.
    if (KZ_ScrollCharacters* list = KZ_ScrollCharacters::instance) list->LoadListCharacters();
    if (KZ_HomeController* home = KZ_HomeController::instance) home->RefreshCurrentCharacter();
    if (KZ_AnalyticsEventManager* a = CollectionKit::Analytics())
        a->LogTestDollClaim(selectedIndex);
}
