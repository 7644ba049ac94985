/*
 * Runs a prize wheel whose result is fixed before it moves. StartSpin or FreeSpin calls
 * StartedSpin, which draws the reward id, locks the buttons and sets rotate. Update then feeds
 * real time into fixed steps of LuckySpinRotation until that reports the stop, and OnSpinCompleted
 * pays the prize. Odd ids stand for items and even ids for coins, and the name table, the coin
 * table and the stop angle all depend on that numbering. The rotate flag guards everything that
 * must not happen in the middle of a spin.
 */
#include "daily/KZ_PopupSpin.h"

#include <cmath>

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "daily/DailyServices.h"
#include "daily/KZ_DailyDayWatch.h"
#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

KZ_PopupSpin::Hooks& KZ_PopupSpin::hooks() {
    static Hooks h;
    return h;
}

// Ids without a case of their own, 8 among them, share the last name, just as ShowReward pays them
// the last coin amount.
const char* KZ_PopupSpin::RewardTypeName(int id) {
    switch (id) {
        case 1:
            return "wing";
        case 2:
            return "coin_x0.2";
        case 3:
            return "sticker";
        case 4:
            return "coin_x0.5";
        case 5:
            return "pant_shirt";
        case 6:
            return "coin_x2";
        case 7:
            return "dress_skirt";
        default:
            return "coin_x5";
    }
}

// Ordered to match ids 2, 4, 6 and 8. A price of 100 gives 20, 50, 200 and 500, and fractions are
// cut off, so half of 101 becomes 50.
std::array<int, 4> KZ_PopupSpin::CoinRewardsFor(int price) {
    return {static_cast<int>(static_cast<float>(price) * 0.2f),
            static_cast<int>(static_cast<float>(price) * 0.5f), price * 2, price * 5};
}

// Stickers and character items keep their unlock state in separate records, so the flag must fit
// the list. The result points into the list and is null when everything in it is owned.
const KZ_LockedItemScriptable::Entry* KZ_PopupSpin::FirstLocked(const KZ_LockedItemScriptable& list,
                                                                bool isSticker) {
    for (const KZ_LockedItemScriptable::Entry& e : list.lockedItems) {
        int d = e.itemInfo.decoreId, i = e.itemInfo.itemId;
        int state = isSticker ? KZ_GameData::GetImageItemUnlockState(d, i)
                              : KZ_GameData::GetCharacterItemUnlockState(d, i);
        if (state <= 0) return &e;
    }
    return nullptr;
}

// ---- life ----------------------------------------------------------------------------------

void KZ_PopupSpin::Awake() {
    // The listeners hold a reference that they test on each click, so a click that comes after the
    // popup is gone does nothing.
    ds::Ref<KZ_PopupSpin> self = this;
    if (btnStart)
        btnStart->onClick.AddListener([self] {
            if (self) self->StartSpin();
        });
    if (btnFree)
        btnFree->onClick.AddListener([self] {
            if (self) self->FreeSpin();
        });
}

void KZ_PopupSpin::Start() {
    RefreshTicket();
    // Price, chances and coin amounts are loaded here and not on each OnEnable.
    RefreshConfigValue();
}

void KZ_PopupSpin::OnEnable() {
    KZ_DailyDayWatch::CheckNow();
    RefreshCoin();
    int language = hooks().languageIndex ? hooks().languageIndex() : DailyServices::LanguageIndex();
    // Only the text is redrawn here, since a language change can be noticed while a spin is
    // unfinished and the buttons must then stay as they are.
    if (language != currentLocalizeIndex) {
        currentLocalizeIndex = language;
        RefreshTicketText(KZ_GameData::spinTicket());
    }
    // Tickets may have been refilled by a new day while the wheel was closed.
    if (!rotate) RefreshTicket();
    if (objWinGlow) objWinGlow->SetActive(false);
    if (objNotEnoughCoins) objNotEnoughCoins->SetActive(false);
}

void KZ_PopupSpin::Update() {
    if (!rotate) return;
    // Time is gathered and spent in equal steps, so the wheel's path doesn't depend on the frame
    // rate. Unscaled time keeps it turning when the game's time scale is changed.
    stepClock_ += ds::Time::unscaledDeltaTime();
    constexpr double kStep = 1.0 / kStepsPerSecond;
    int steps = 0;
    float before = turnedTotal_;
    // The small tolerance lets a step run when rounding leaves the clock a hair short of it. The
    // step limit bounds the work of one slow frame.
    while (rotate && stepClock_ + 1e-6 >= kStep && steps < kMaxStepsPerFrame) {
        stepClock_ -= kStep;
        ++steps;
        if (!LuckySpinRotation(rewardId)) {
            // Cleared before OnSpinCompleted, so code called from there sees the wheel as stopped.
            // The angle is applied here as well because the return skips the line that normally
            // does it.
            rotate = false;
            stepClock_ = 0;
            if (targetTranform) targetTranform->SetLocalRotation(wheelAngle);
            OnSpinCompleted();
            return;
        }
    }
    if (steps == kMaxStepsPerFrame) stepClock_ = 0;  // a stalled frame is not made up for
    if (targetTranform) targetTranform->SetLocalRotation(wheelAngle);
    // One tick per frame at most, when a segment boundary went past the pointer.
    int segment = static_cast<int>(std::floor((turnedTotal_ + 22.5f) / 45.0f));
    if (segment != lastTickSegment_ && turnedTotal_ != before) {
        lastTickSegment_ = segment;
        DailyServices::PlaySound(DailyServices::kSoundTick);
    }
}

// ---- spinning ----------------------------------------------------------------------------------

void KZ_PopupSpin::StartSpin() {
    if (rotate) return;
    if (KZ_GameData::coin() < spinPrice) {
        SnapToCoinStore();
        return;
    }
    if (StartedSpin()) {
        // The price is taken only once the spin has begun, and at once, not when the wheel stops.
        KZ_GameData::SetCoin(KZ_GameData::coin() - spinPrice);
        RefreshCoin();
    }
    DailyServices::LogStartSpin("coin");
}

void KZ_PopupSpin::FreeSpin() {
    if (rotate) return;
    int tickets = KZ_GameData::spinTicket();
    if (tickets <= 0) {  // the button was stale: show the coin spin instead
        RefreshTicket();
        return;
    }
    if (!StartedSpin()) return;
    // The ticket is used up at the start, but the swap to the coin button waits for
    // OnSpinCompleted, which isFreeTurn tells to refresh.
    KZ_GameData::SetSpinTicket(tickets - 1);
    RefreshTicketText(tickets - 1);
    isFreeTurn = true;
    DailyServices::LogStartSpin("free");
}

bool KZ_PopupSpin::StartedSpin() {
    if (rotate) return false;
    // The reward must be chosen before rotate is set, because the steps in Update aim at rewardId
    // and angleStop.
    CheckHasReward();
    SetInteractable(false);
    rotate = true;
    stepClock_ = 0;
    if (objWinGlow) objWinGlow->SetActive(false);
    KZ_GameData::SetQuestCountSpin(KZ_GameData::questCountSpin() + 1);
    return true;
}

void KZ_PopupSpin::CheckHasReward() {
    int i = KZ_Utilities::ChooseRandom(percentRewards);
    // Ids start at 1, so index 0 becomes id 1. A negative index falls back to the last id, and one
    // past the end wraps: with eight ids, index 8 gives 9 and then 1.
    rewardId = i < 0 ? configCountId : i + 1;
    if (rewardId > configCountId) rewardId = rewardId % configCountId;
    if (rewardId % 2 == 0) {
        SetAngleStop();
        return;
    }
    const std::optional<KZ_LockedItemScriptable>* list = rewardId == 1   ? &lockedWings
                                                         : rewardId == 3 ? &lockedStickers
                                                         : rewardId == 5 ? &lockedPantShirts
                                                                         : &lockedDress;
    if (!list->has_value()) {
        // Without a list for the drawn kind, the spin becomes the last id, and the stop angle
        // below is computed for that one.
        rewardId = configCountId;
    } else {
        // Cleared first so that an item left from an earlier spin can't be paid when FirstLocked
        // finds nothing.
        unlockedItem = {};
        if (const auto* e = FirstLocked(**list, rewardId == 3))
            unlockedItem = {rewardId == 3
                                ? ds::Sprites::Get(e->itemSprite)
                                : DailyServices::ItemPicture(e->itemSprite, e->itemInfo.decoreId),
                            e->itemInfo, true};
    }
    SetAngleStop();
}

void KZ_PopupSpin::SetAngleStop() {
    // With eight segments, id 3 stops at 45 * 3 = 135 degrees. The division is in whole numbers,
    // so the segment count should divide 360 evenly.
    angleStop = static_cast<float>((360 / configCountId) * rewardId);
}

// The total grows while the angle falls and stays from 0 up to but not including 360: from 10, a
// turn of 15 gives -5 and then 355. The last line catches a tiny negative value that rounds up to
// 360 when 360 is added.
void KZ_PopupSpin::Turn(float degrees) {
    turnedTotal_ += degrees;
    float a = std::fmod(wheelAngle - degrees, 360.0f);
    if (a < 0) a += 360.0f;
    wheelAngle = a >= 360.0f ? 0.0f : a;
}

// Each call makes one step of four phases: run-up, full turns, return to angle 0, and a slowing
// approach to the target. It returns false only once the approach is complete. rotationAngle is
// the progress within the current phase and restarts at 0 between them.
bool KZ_PopupSpin::LuckySpinRotation(int targetId) {
    // Run-up: speeds up over the first 120 degrees.
    if (!rotationEffectBegin) {
        if (rotationAngle < 120) {
            // Speed grows with the angle covered, so halfway at 60 degrees the step is half of
            // rotationSpeed. At 0 the step is also 0, and counting 1 instead gets the run-up
            // going.
            float step = rotationAngle / 120 * rotationSpeed;
            Turn(step);
            rotationAngle += step <= 0 ? 1 : step;
            return true;
        }
        rotationEffectBegin = true;
        rotationAngle = 0;
    }
    if (targetId > 0 && rotationRound >= configRoundStart) {
        if (rotationRoundEnd) {
            // Final approach: from angle 0, rotationRound degrees with the speed falling off.
            float b = static_cast<float>(configRoundEnd) * 360 - rotationAngle;
            if (angleStop >= b) {
                rotationRound = 0;
                rotationAngle = 0;
                rotationRoundEnd = false;
                rotationEffectBegin = false;
                return false;
            }
            float step = rotationSpeed * (1 - rotationAngle / rotationRound);
            // The lower bound keeps the wheel moving near the end, where the falling speed would
            // otherwise approach zero and never cover the distance.
            step = std::clamp(step, 0.1f, rotationSpeed);
            // The last step lands exactly on the segment instead of up to 0.1 degree past it.
            step = std::min(step, rotationRound - rotationAngle);
            rotationAngle += step;
            turnedTotal_ += step;
            // The angle is taken from the whole distance covered, not from the last angle: 585
            // degrees leaves -225, which becomes 135, the stop angle of id 3 with eight segments.
            float a = std::fmod(-rotationAngle, 360.0f);
            wheelAngle = a < 0 ? a + 360.0f : a;
            if (wheelAngle >= 360.0f) wheelAngle = 0;
            return true;
        }
        if (wheelAngle > 0) {
            // Back round to the start; the final step brings it to exactly 0.
            float step = std::min(rotationSpeed, wheelAngle);
            turnedTotal_ += step;
            wheelAngle = step >= wheelAngle ? 0.0f : wheelAngle - step;
            return true;
        }
        rotationAngle = 0;
        // From here rotationRound holds degrees, no longer a count of turns. The distance is
        // measured from angle 0, which is why the wheel was first brought back there, and it must
        // use the same segment size as SetAngleStop.
        rotationRound = static_cast<float>(configRoundEnd * 360 - (360 / configCountId) * targetId);
        rotationRoundEnd = true;
        return true;
    }
    // Full turns at top speed before the stop is planned.
    Turn(rotationSpeed);
    // The rotationRound count goes up when the angle passes a full turn, and reaching
    // configRoundStart lets the stop be planned.
    if (rotationAngle >= 360) {
        rotationAngle = 0;
        rotationRound += 1;
    } else {
        rotationAngle += rotationSpeed;
    }
    return true;
}

void KZ_PopupSpin::OnSpinCompleted() {
    ShowReward();
    SetInteractable(true);
    Celebrate();
    if (isFreeTurn) {
        // Now that the wheel is still, the buttons can change, so using the last ticket brings up
        // the coin button here.
        RefreshTicket();
        isFreeTurn = false;
    }
}

void KZ_PopupSpin::ShowReward() {
    switch (rewardId) {
        case 1:
        case 5:
        case 7:
            ShowItemUnlockReward(false);
            break;
        case 3:
            ShowItemUnlockReward(true);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            // Ids 2, 4, 6 and 8 map to indexes 0 to 3, the order CoinRewardsFor builds.
            DailyServices::CoinReward(coinRewards[rewardId / 2 - 1]);
            RefreshCoin();
            break;
        default:
            DailyServices::CoinReward(coinRewards[3]);
            RefreshCoin();
            break;
    }
    DailyServices::LogSpinRewarded(RewardTypeName(rewardId));
}

void KZ_PopupSpin::ShowItemUnlockReward(bool isSticker) {
    if (!unlockedItem.isSet) return;
    DailyServices::ReceiveItem(unlockedItem.sprite);
    int d = unlockedItem.item.decoreId, i = unlockedItem.item.itemId;
    if (isSticker) {
        // Stickers are written to the image item record, and SaveItems is called only for
        // character items.
        KZ_GameData::SetImageItemUnlockState(d, i, 2);
    } else {
        KZ_GameData::SetCharacterItemUnlock(d, i, true);
        DailyServices::SaveItems();
    }
    // Emptied after paying, so the same pick can't be paid again.
    unlockedItem = {};
}

// ---- texts and buttons ---------------------------------------------------------------------

void KZ_PopupSpin::RefreshTicket() {
    int t = KZ_GameData::spinTicket();
    RefreshTicketText(t);
    bool free = t > 0;
    // Exactly one of the two start buttons is visible: the free one while tickets remain, the coin
    // one otherwise.
    if (btnFree) btnFree->view()->SetActive(free);
    if (btnStart) btnStart->view()->SetActive(!free);
}

void KZ_PopupSpin::RefreshTicketText(int ticket) {
    if (!txtTicket) return;
    txtTicket->SetText(
        DailyServices::Text(kTicketTextIndex, TEXT_DEFAULT_FREE_TICKET, txtTicket.get()) + " x" +
        std::to_string(ticket));
}

void KZ_PopupSpin::RefreshCoin() {
    if (txtCoin) txtCoin->SetText(std::to_string(KZ_GameData::coin()));
}

void KZ_PopupSpin::RefreshConfigValue() {
    percentRewards = DailyServices::SpinPercent();
    spinPrice = DailyServices::SpinPrice();
    if (txtPrice) txtPrice->SetText(std::to_string(spinPrice));
    // Depends on spinPrice loaded above. The labels below use the same index as the amounts, so
    // there must not be more labels than coin rewards.
    coinRewards = CoinRewardsFor(spinPrice);
    for (size_t i = 0; i < txtCoinRewards.size(); ++i) {
        if (txtCoinRewards[i]) txtCoinRewards[i]->SetText(std::to_string(coinRewards[i]));
    }
}

void KZ_PopupSpin::SnapToCoinStore() {
    if (rotate) return;
    // The ways to offer coins are tried in order: the popup's own view, the hook, the shared
    // service, and last the short note.
    if (objPopupMoreCoin) {
        objPopupMoreCoin->SetActive(true);
    } else if (hooks().showMoreCoins) {
        hooks().showMoreCoins();
    } else if (!DailyServices::ShowMoreCoins()) {
        ShowNotEnoughCoins();
    }
}

// The back button is locked along with the start buttons, so it can't be used to leave during a
// spin.
void KZ_PopupSpin::SetInteractable(bool on) {
    for (ds::Button* b : {btnStart.get(), btnFree.get(), btnBack.get()})
        if (b) b->SetInteractable(on);
}

void KZ_PopupSpin::ShowNotEnoughCoins() {
    DailyServices::PlaySound(DailyServices::kSoundRefused);
    ds::View* note = objNotEnoughCoins.get();
    if (!note) return;
    // Tweens from an earlier tap are stopped before the scale is reset, so they don't pull against
    // the new one.
    ds::Tweens::Kill(note);
    note->SetActive(true);
    note->SetLocalScale({0.6f, 0.6f});
    ds::Ref<ds::View> ref = note;
    ds::Tweens::Scale(note, 1.0f, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
    ds::Tweens::DelayedCall(1.6f,
                            [ref] {
                                if (ref) ref->SetActive(false);
                            })
        ->SetUpdate(true)
        ->SetLink(note);
}

void KZ_PopupSpin::Celebrate() {
    DailyServices::PlaySound(DailyServices::kSoundSpinWin);
    ds::View* glow = objWinGlow.get();
    if (!glow) return;
    ds::Tweens::Kill(glow);
    glow->SetActive(true);
    glow->SetLocalScale({0.2f, 0.2f});
    // Rotation and scale are put back first, so each win plays the same turn from 0 to -60
    // degrees. The glow is switched off after 2.4 s, the length of that turn.
    glow->SetLocalRotation(0);
    ds::Tweens::Scale(glow, 1.0f, 0.35f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
    ds::Tweens::Rotate(glow, -60.0f, 2.4f)->SetUpdate(true);
    ds::Ref<ds::View> ref = glow;
    ds::Tweens::DelayedCall(2.4f,
                            [ref] {
                                if (ref) ref->SetActive(false);
                            })
        ->SetUpdate(true)
        ->SetLink(glow);
}
