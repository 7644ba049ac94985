/*
 * Runs a repeating cycle: a delayed call sends the box down the screen, and the end of the fall or
 * a capture schedules the next one. A tap interrupts the cycle by stopping both the fall and the
 * pending call; the popup resumes it through UpdateNextTime when it is disabled. The scheduling
 * goes through one named call that is cancelled before it is set again, so requests from several
 * sides do not add up to several boxes.
 */
#include "collection/KZ_RandomGiftController.h"

#include "collection/CollectionKit.h"
#include "collection/KZ_RandomGiftSkin.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_ConfigValues.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {
constexpr const char* kEnableGift = "EnableGift";
constexpr float kConfigDelay = 0.2f;

// Gives -1 when there is no engine or no active scene, so the caller can compare without a null
// check.
int ActiveSceneIndex() {
    if (!ds::Engine::Exists()) return -1;
    ds::Scene* s = ds::Engine::Get().scenes().GetActiveScene();
    return s ? s->buildIndex() : -1;
}
}  // namespace

void KZ_RandomGiftController::Start() {
    if (movingGift) movingGift->SetActive(false);
    Invoke("RefreshConfigValue", kConfigDelay, [this] { RefreshConfigValue(); });
}

void KZ_RandomGiftController::RefreshConfigValue() {
    const KZ_ConfigValues& config = CollectionKit::Config();
    secondTimestepEnableGift = static_cast<float>(config.random_gift_timestep);
    movingDuration = static_cast<float>(config.random_gift_move_duration);
    UpdateNextTime();
}

void KZ_RandomGiftController::UpdateNextTime() {
    // One gift at a time: a capture and a closing popup may both ask for the next one.
    CancelInvoke(kEnableGift);
    Invoke(kEnableGift, secondTimestepEnableGift, [this] { EnableGift(); });
}

bool KZ_RandomGiftController::IsFalling() const {
    return movingGift && movingGift->activeSelf();
}

void KZ_RandomGiftController::EnableGift() {
    ds::View* gift = movingGift.get();
    if (!gift) return;
    // In the paint scene the attempt is dropped but the timer starts again, so the check repeats
    // once per interval until another scene is active.
    if (ActiveSceneIndex() == KZ_SceneType::paint) {
        DisableGiftImmediate();
        return;
    }
    // A fall still under way would pull the box along a second path, and its completion would hide
    // the new gift midway.
    if (live_.move) live_.move->Kill();
    ds::Tweens::Kill(gift);
    gift->SetActive(true);
    ds::Canvas* canvas = gift->GetComponentInParent<ds::Canvas>();
    float w = static_cast<float>(ds::Screen::width());
    float h = static_cast<float>(ds::Screen::height());
    // With 6 steps on a screen 1200 wide, a draw of 0.5 gives column 3 and x = 600. The floor of 2
    // keeps the random span from going negative; at 2 the column is 1, the middle of the screen.
    float steps = std::max(stepCount, 2.0f);
    // Never in the outer column at either side.
    float column = 1 + KZ_Utilities::RandomValue() * (steps - 2);
    float x = column * (w / steps);
    // On a screen 1920 high with a bound of 200, the box travels from y = 2120 to y = -200, so it
    // enters and leaves out of sight.
    ds::Vec2 start{x, h + boundVertical}, end{x, -boundVertical};
    if (canvas) {
        start = canvas->ScreenToCanvas(start);
        end = canvas->ScreenToCanvas(end);
    }
    gift->SetPosition(start);
    gift->SetLocalRotation(-10);
    // The swing goes between -10 and 10 degrees and loops without end, so each place that hides
    // the box has to kill it.
    ds::Tweens::Rotate(gift, 10, 0.9f)
        ->SetLoops(-1, ds::LoopType::Yoyo)
        ->SetEase(ds::Ease::InOutSine);
    ds::Ref<KZ_RandomGiftController> self = this;
    live_.move =
        ds::Tweens::Move(gift, end, movingDuration)->SetEase(ds::Ease::Linear)->OnComplete([self] {
            if (!self) return;
            if (ds::View* g = self->movingGift.get()) {
                ds::Tweens::Kill(g);
                g->SetActive(false);
            }
            self->UpdateNextTime();
        });
}

void KZ_RandomGiftController::DisableGiftImmediate() {
    if (live_.move) live_.move->Kill();
    live_.move = nullptr;
    if (ds::View* gift = movingGift.get()) {
        ds::Tweens::Kill(gift);
        gift->SetActive(false);
    }
    UpdateNextTime();
}

void KZ_RandomGiftController::OnGiftTapped() {
    if (live_.move) live_.move->Kill();  // its completion does not run
    live_.move = nullptr;
    if (ds::View* gift = movingGift.get()) {
        ds::Tweens::Kill(gift);
        gift->SetActive(false);
    }
    // The next gift comes when the popup closes.
    CancelInvoke(kEnableGift);
    KZ_PopupCache* holder = popupCacheRandomGiftReward.get();
    if (!holder) return;
    // The popup can be shown before its fields are filled, because it waits a moment after being
    // enabled before it reads them.
    holder->view()->SetActive(true);
    if (auto* popup = holder->GetOriginComponent<KZ_RandomGiftSkin>()) {
        const KZ_PremiumCharacterScriptable* doll = GetLockedPremium();
        popup->premiumCharacter =
            doll ? std::optional<KZ_PremiumCharacterScriptable>(*doll) : std::nullopt;
        popup->giftController = this;
    }
    if (KZ_AnalyticsEventManager* a = CollectionKit::Analytics()) a->LogRandomGiftTapped();
}

const KZ_PremiumCharacterScriptable* KZ_RandomGiftController::GetLockedPremium() const {
    // Holds pointers into listLockedSkins, so the result is good only while that list is
    // unchanged; OnGiftTapped copies the doll at once.
    std::vector<const KZ_PremiumCharacterScriptable*> open;
    for (const KZ_PremiumCharacterScriptable& doll : listLockedSkins) {
        int count = KZ_GameData::GetAdCountWardrobeCell(doll.characterId);
        // A doll the player already owns is no gift, whatever its video count says.
        bool owned = KZ_GameData::IsPremiumUnlocked(doll.characterId) ||
                     count >= KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK;
        // The limit of 2 is fixed while the goal is remote. With a goal of 5, a doll at 3 videos
        // is not offered; with a goal of 2, a doll at 2 already counts as owned.
        if (count <= 2 && !owned) open.push_back(&doll);
    }
    if (open.empty()) return nullptr;
    if (open.size() == 1) return open.front();
    return open[KZ_Utilities::RandomRange(0, static_cast<int>(open.size()))];
}
