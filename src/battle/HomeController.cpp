/*
 * Runs the main screen's avatar card, popups and entrances. The current screen is reachable
 * through instance, which the avatar picker uses to have the card redrawn after a pick. Scene
 * changes go through the shared user data hub, and without it the taps load nothing.
 */
#include "battle/HomeController.h"

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/BattleServices.h"
#include "battle/StartLevelAnimation.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "platform/log/Log.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/settings/KZ_RatePrompt.h"

HomeController* HomeController::instance = nullptr;

void HomeController::Awake() {
    instance = this;
}

void HomeController::OnDestroy() {
    // A newer screen may have registered already; clearing without this check would drop it.
    if (instance == this) instance = nullptr;
}

void HomeController::Start() {
    RefreshAvatar();
    Invoke("CheckHomeTutorial", 0.5f, [] {});
    // Back from a won battle: the calm main screen may ask for a rating once the cover is gone.
    Invoke("CheckRatePrompt", 1.5f, [] { KZ_RatePrompt::AskIfDue(KZ_GameData::totalGames()); });
}

void HomeController::RefreshAvatar() {
    // Reads the stored selection afresh on each call, so a pick must be saved before this runs.
    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    if (imageAvatarIcon) imageAvatarIcon->SetSprite(config.Icon(KZ_GameData::selectedAvatar()));
    if (imageAvatarBackground) {
        imageAvatarBackground->SetSprite(
            config.Background(KZ_GameData::selectedAvatarBackground()));
    }
}

void HomeController::OnShowPopupAvatar() {
    if (goPopupAvatar) goPopupAvatar->SetActive(true);
}

void HomeController::OnShowPopupProfile() {
    if (goPopupProfile) goPopupProfile->SetActive(true);
}

void HomeController::OnBattleTapped() {
    KZ_UserDataHub* data = BattleServices::Data();
    if (data) {
        // The name has to be drawn first, since the intro is handed randomEnemyName just below.
        data->SetRandomEnemyName();
        StartLevelAnimation* intro = data->hubView()->GetComponent<StartLevelAnimation>();
        if (intro) {
            intro->ShowStartLevelAnimation("Battle", data->randomEnemyName);
        } else {
            // The versus intro normally loads the battle, so without one the scene change must be
            // made here.
            ds::Log::Warn("main screen: no versus intro, loading the battle directly");
            data->LoadToScene(KZ_SceneType::battle, 1);
        }
    }
    if (auto* a = BattleServices::Analytics()) a->LogGeneralGameMode("battle");
}

void HomeController::OnDollMakerTapped() {
    if (KZ_UserDataHub* data = BattleServices::Data()) data->LoadToScene(KZ_SceneType::home, 1);
    if (auto* a = BattleServices::Analytics()) a->LogGeneralGameMode("dollmaker");
}
