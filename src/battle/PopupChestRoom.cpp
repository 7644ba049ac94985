/*
 * Runs one visit to the chest room. Start deals the amounts out over the chests and hides the
 * labels; a tap then passes the guards in OnRewardTapped and reaches OpenChest, which stores the
 * new balance and key count before anything moves. The rest is display, chained by callbacks: the
 * key flies to the chest, the chest gives way to its label, five coins fly to the balance, and the
 * coins of the last key close the room. Delayed steps hold a ds::Ref to the popup and test it,
 * since it may be gone by then.
 */
#include "battle/PopupChestRoom.h"

#include <algorithm>

#include "battle/ChestHooks.h"
#include "battle/ChestRewardAnimation.h"
#include "battle/PopupChest.h"
#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "core/KZ_Const.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/popup/KZ_PopupAnimation.h"

using ds::Tweens;
using ds::Vec2;

namespace {
constexpr int kSoundOpen = 1, kSoundReveal = 11;
// The balance label counts through this many units whatever the chest paid: with 580 coins stored
// after a prize of 6 or of 80, it still runs up the last 45.
constexpr int kCounterSpan = 45;
constexpr int kFlyingCoins = 5;
}  // namespace

void PopupChestRoom::Start() {
    InitRewards();
    RefreshCoin();
    ChestHooks& h = ChestHooks::hooks();
    const ds::Sprite* best = h.getRandomLockedIcon ? h.getRandomLockedIcon() : nullptr;
    if (ds::Image* img = imageBestReward.get()) {
        // The frame is two levels above the picture, so with no locked icon to show the whole
        // frame goes, not just the picture.
        ds::View* frame = img->view()->parent() ? img->view()->parent()->parent() : nullptr;
        if (best) {
            CollectionLook::SetIcon(img, best);
            if (frame) frame->SetActive(true);
        } else if (frame) {
            frame->SetActive(false);
        }
    }
    CollectionKit::Log("battle_chest_room");
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) {
        anim->onAnimationCompleted = [](bool isShow) {
            // The callback fires for showing as well as hiding; the camera mode may change only
            // once the room has closed.
            if (isShow) return;
            if (ChestHooks::hooks().changeToCameraRenderMode)
                ChestHooks::hooks().changeToCameraRenderMode();
        };
    }
}

void PopupChestRoom::InitRewards() {
    // Chest i pays listCoinRewards[i], so shuffling the amounts in place is what makes the chests
    // random. It must come before the first tap.
    KZ_Utilities::Shuffle(listCoinRewards);
    opened.assign(listGoChests.size(), false);
    for (const ds::Ref<ds::Text>& t : listTextRewards)
        if (t && t->view()->parent()) t->view()->parent()->SetActive(false);
}

void PopupChestRoom::RefreshCoin() {
    // The counter has to stop first, or its next step would overwrite the exact balance set here.
    CancelInvoke("DiamondCounter");
    if (textCoin) textCoin->SetText(std::to_string(KZ_GameData::coin()));
}

void PopupChestRoom::OnRewardTapped(int index) {
    if (KZ_GameData::currentKey() <= 0) return;
    if (index < 0 || index >= static_cast<int>(listGoChests.size())) return;
    if (index >= static_cast<int>(listCoinRewards.size())) return;
    // Keeps the lookup below in range when there are more chests than flags; added flags start as
    // unopened.
    if (opened.size() < listGoChests.size()) opened.resize(listGoChests.size(), false);
    if (opened[index]) return;  // a chest pays once, even tapped again while the key flies
    OpenChest(index);
}

void PopupChestRoom::OpenChest(int index) {
    PlayChestSound(kSoundOpen);
    if (static_cast<size_t>(index) < opened.size()) opened[index] = true;
    int r = listCoinRewards[index];
    KZ_GameData::SetCoin(KZ_GameData::coin() + r);
    ds::Text* label =
        index < static_cast<int>(listTextRewards.size()) ? listTextRewards[index].get() : nullptr;
    if (label) label->SetText(std::to_string(r));
    // A stored count above three (an old or edited record) spends from the top slot.
    int k = std::clamp(KZ_GameData::currentKey(), 1, kKeys);
    // With 3 keys, 2 are stored and the key in slot 2 flies; with 1 key, 0 is stored, slot 0 flies
    // and this chest is the last. A stored 5 is treated as 3, so 2 is written.
    KZ_GameData::SetCurrentKey(k - 1);
    bool last = k == 1;

    ds::Ref<PopupChestRoom> self = this;
    ds::Ref<ds::View> chest = listGoChests[index];
    ds::Ref<ds::View> labelView = label ? label->view()->parent() : nullptr;
    // Shared by both paths below: run when the key lands, or at once when the key or the chest
    // view is missing, so a paid chest still shows its amount and the last one still closes the
    // room.
    auto reveal = [self, chest, labelView, last] {
        if (!self) return;
        PlayChestSound(kSoundReveal);
        if (chest) Tweens::Scale(chest.get(), 0.0f, 0.3f);
        if (labelView) {
            labelView->SetLocalScale(0.001f);
            labelView->SetActive(true);
            Tweens::Scale(labelView.get(), 1.0f, 0.3f);
        }
        self->FlyDiamond(chest.get(), [self, last] {
            if (!self || !last) return;
            if (auto* anim = self->GetComponent<KZ_PopupAnimation>())
                anim->OnHide();
            else
                self->view()->SetActive(false);
            if (ChestHooks::hooks().showHomeButton) ChestHooks::hooks().showHomeButton();
        });
    };
    ds::View* key = listGoKeys[k - 1].get();
    if (!key || !chest) {
        reveal();
        return;
    }
    // The slot is emptied before the flight, as this key view is destroyed when it arrives.
    listGoKeys[k - 1] = nullptr;
    Tweens::Rotate(key, 120, 0.5f);
    ds::Ref<ds::View> keyRef = key;
    Tweens::Move(key, chest->position(), 0.5f)->OnComplete([reveal, keyRef] {
        reveal();
        if (keyRef) ds::Destroy(keyRef.get());
    });
}

// Launches coins 0.1 s apart, each flying 1.2 s. The first lands at 1.2 s and starts the counter;
// the fifth lands at 0.4 + 1.2 = 1.6 s, runs onComplete and sets the exact balance for 0.7 s
// later, at 2.3 s. The counter needs about 45 x 0.03 = 1.35 s, so that refresh ends it early.
// Without a template or a start view, onComplete runs immediately.
void PopupChestRoom::FlyDiamond(ds::View* flyInitDiamond, std::function<void()> onComplete) {
    ds::Ref<PopupChestRoom> self = this;
    ds::Ref<ds::View> from = flyInitDiamond;
    if (!diamondTemplate || !flyInitDiamond) {
        if (onComplete) onComplete();
        return;
    }
    Vec2 p = flyInitDiamond->position();
    for (int i = 0; i < kFlyingCoins; ++i) {
        Tweens::DelayedCall(0.1f * i, [self, p, i, onComplete] {
            if (!self || !self->diamondTemplate) return;
            ds::View* coin = ds::Instantiate(self->diamondTemplate.get(), self->view());
            coin->SetPosition(p);
            coin->SetLocalScale(1.0f);
            coin->SetActive(true);
            ds::Ref<ds::View> c = coin;
            ChestFlyToTarget(coin, self->flyTargetDiamond.get(), ChestBurstPoint(p),
                             [self, c, i, onComplete] {
                                 if (c) ds::Destroy(c.get());
                                 if (!self) return;
                                 if (i == 0) self->RunDiamondCounter();
                                 if (i == kFlyingCoins - 1) {
                                     if (onComplete) onComplete();
                                     self->Invoke("RefreshCoin", 0.7f, [s = self] {
                                         if (s) s->RefreshCoin();
                                     });
                                 }
                             });
        })->SetLink(this);
    }
}

void PopupChestRoom::RunDiamondCounter() {
    ChestCountUp(*this, textCoin.get(), kCounterSpan);
}
