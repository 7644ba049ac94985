/*
 * Shows the stored player data each time the popup is enabled and lets the name be edited in
 * place. The name field starts locked; the edit button unlocks and focuses it, and the end of
 * editing stores the text and locks the field again through a delayed call. Every view is optional
 * and is tested before use.
 */
#include "battle/PopupProfile.h"

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/BattleServices.h"
#include "battle/HomeController.h"
#include "core/KZ_GameData.h"
#include "services/KZ_AnalyticsEventManager.h"

PopupProfile* PopupProfile::instance = nullptr;

void PopupProfile::Awake() {
    instance = this;
    if (inputTextUsername) {
        inputTextUsername->SetInteractable(false);
        ds::Ref<PopupProfile> self = this;
        inputTextUsername->onEndEdit.AddListener([self](const std::string&) {
            if (self) self->OnEndEdit();
        });
    }
}

void PopupProfile::OnDestroy() {
    // Clears the pointer only if it is still this popup's, so a newer popup that has taken it over
    // stays registered.
    if (instance == this) instance = nullptr;
}

void PopupProfile::OnEnable() {
    RefreshData();
    RefreshAvatar();
    if (auto* a = BattleServices::Analytics()) a->LogEvent("profile_show");
}

void PopupProfile::RefreshData() {
    // Filling the field from storage must not look like typing, so its listeners are not notified.
    if (inputTextUsername) inputTextUsername->SetTextWithoutNotify(KZ_GameData::username());
    if (textTotalGames) textTotalGames->SetText(std::to_string(KZ_GameData::totalGames()));
    if (textTotalWins) textTotalWins->SetText(std::to_string(KZ_GameData::totalWins()));
    if (textHighestScore) textHighestScore->SetText(std::to_string(KZ_GameData::highestScore()));
}

void PopupProfile::RefreshAvatar() {
    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    if (imageAvatarIcon) imageAvatarIcon->SetSprite(config.Icon(KZ_GameData::selectedAvatar()));
    if (imageAvatarBackground) {
        imageAvatarBackground->SetSprite(
            config.Background(KZ_GameData::selectedAvatarBackground()));
    }
}

void PopupProfile::OnChangeAvatarTapped() {
    if (HomeController* home = HomeController::instance) home->OnShowPopupAvatar();
}

void PopupProfile::OnEditTapped() {
    if (inputTextUsername) {
        inputTextUsername->SetInteractable(true);
        inputTextUsername->ActivateInputField();
    }
    if (auto* a = BattleServices::Analytics()) a->LogEvent("profile_change_name");
}

void PopupProfile::OnEndEdit() {
    if (!inputTextUsername) return;
    KZ_GameData::SetUsername(inputTextUsername->text());
    // Drops a lock still waiting from an earlier end of editing, so the 0.1 s runs from the latest
    // one.
    CancelInvoke("DisableInteractable");
    ds::Ref<PopupProfile> self = this;
    Invoke("DisableInteractable", 0.1f, [self] {
        if (self) self->DisableInteractable();
    });
}

void PopupProfile::DisableInteractable() {
    if (inputTextUsername) inputTextUsername->SetInteractable(false);
}
