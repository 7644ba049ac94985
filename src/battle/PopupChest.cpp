/*
 * Runs the end-of-battle popup from the first reveal to closing. Start schedules the texts and the
 * chest preview, then the player collects the diamonds and, after a win, the ticket; once
 * everything due is collected, the video offer and later the close button appear. Balances are
 * changed at the moment of the tap or the video reward, and the flights and counters just show
 * that afterwards. Callbacks hold Refs because the popup or a flying view may be gone when they
 * run.
 */
#include "battle/PopupChest.h"

#include <algorithm>
#include <cmath>

#include "battle/Chest.h"
#include "battle/ChestCamera.h"
#include "battle/ChestHooks.h"
#include "battle/ChestRewardAnimation.h"
#include "collection/CollectionKit.h"
#include "core/KZ_Const.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/rig/RigPlayer.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupAnimation.h"

using ds::Tweens;
using ds::Vec2;

namespace {
constexpr int kSoundLose = 14, kSoundWin = 15, kSoundCollect = 18;
constexpr int kCounterSpan = 30;
}  // namespace

// Picks a random point near p and pushes the coin 100 units away from it, so the coins scatter in
// different directions. A random point 3 left of and 4 below p gives a distance of 5 and the
// result (p.x + 60, p.y + 80).
Vec2 ChestBurstPoint(Vec2 p) {
    float rx = p.x - 5 + 10 * KZ_Utilities::RandomValue();
    float ry = p.y - 5 + 10 * KZ_Utilities::RandomValue();
    float dx = p.x - rx, dy = p.y - ry;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return p;  // no direction: the coin bursts in place
    return {p.x + 100 * dx / len, p.y + 100 * dy / len};
}

void ChestFlyToTarget(ds::View* coin, ds::View* target, Vec2 burst, std::function<void()> done) {
    ds::Ref<ds::View> t = target;
    ds::Ref<ds::View> c = coin;
    Tweens::Move(coin, burst, 0.3f)->SetDelay(0.1f)->OnComplete([c, t, done] {
        if (!c) return;
        // The target is read after the first leg because the balance view is still sliding in when
        // the first coins start. Without a target the coin stays at its burst point.
        Vec2 end = t ? t->position() : c->position();
        Tweens::Move(c.get(), end, 0.5f)->SetDelay(0.3f)->OnComplete(done);
    });
}

// Shows the last `span` steps up to the current balance, which must already include the reward.
// With a balance of 500 and a span of 30 the label runs from 471 to 500 in about 0.9 s. A count
// still running on the same owner is stopped first, so two never write to the label together.
void ChestCountUp(ds::Component& owner, ds::Text* label, int span) {
    owner.CancelInvoke("DiamondCounter");
    int end = KZ_GameData::coin();
    auto c = std::make_shared<int>(end - span);
    ds::Ref<ds::Component> self = &owner;
    ds::Ref<ds::Text> text = label;
    owner.InvokeRepeating("DiamondCounter", 0, 0.03f, [self, text, c, end] {
        if (!self) return;
        if (*c >= end) {
            self->CancelInvoke("DiamondCounter");
            return;
        }
        ++*c;
        if (text) text->SetText(std::to_string(*c));
    });
}

int PopupChest::GetRandomLoseDiamond() {
    return KZ_Utilities::RandomRange(lose_min_diamond_reward, lose_max_diamond_reward);
}

// isWin must be set before this runs, as it decides both the layout and the delays. The texts are
// due after 0.03 s, ahead of the chest, which comes after 0.1 s on a loss and 1.5 s on a win.
void PopupChest::Start() {
    Invoke("GenerateChestPreview", isWin ? 1.5f : 0.1f, [this] { GenerateChestPreview(); });
    Invoke("UpdateView", 0.03f, [this] { UpdateView(); });
    UpdateViewKeys();
    HideCurrencyView();
    for (ds::View* b : {buttonGetX2.get(), buttonClose.get()})
        if (b) b->SetActive(false);
    if (ticketPrize) ticketPrize->SetActive(isWin);
    // A lost battle has no ticket card beside it, so the diamond card moves to x = 0.
    if (diamondPrize && !isWin)
        diamondPrize->SetAnchoredPosition({0, diamondPrize->anchoredPosition().y});
}

void PopupChest::UpdateView() {
    // When the rig does not exist yet, GenerateChestPreview sets the same flag on it.
    if (rewardAnimator) rewardAnimator->SetBool(keyname_animation_win, isWin);
    // The amount is kept in the field because the button, the video offer and both payouts use it.
    // Running this again after a loss would draw a new amount.
    diamondReward = isWin ? win_diamond_reward : GetRandomLoseDiamond();
    if (textDiamonReward) textDiamonReward->SetText(std::to_string(diamondReward));
    if (textGetX2)
        textGetX2->SetText(
            TrFormat("Get {0}", {std::to_string(2 * diamondReward)}, textGetX2.get()));
    if (isWin) {
        if (textTicketReward) textTicketReward->SetText("x" + std::to_string(ticket_reward));
        PlayChestSound(kSoundWin);
    } else {
        PlayChestSound(kSoundLose);
    }
    if (ds::View* title = textTitle.get()) {
        if (ds::View* w = title->child(0)) w->SetActive(isWin);
        if (ds::View* l = title->child(1)) l->SetActive(!isWin);
    }
    if (textCurrentDiamond) textCurrentDiamond->SetText(std::to_string(KZ_GameData::coin()));
}

void PopupChest::GenerateChestPreview() {
    // One preview per popup; a repeated call keeps the existing chest.
    if (chestPreview) return;
    const ds::View* prefab = ds::Resources::LoadPrefab(chest_preview_path);
    if (!prefab) return;
    ds::View* parent = chestSpot ? chestSpot.get() : view();
    chestPreview = ds::Instantiate(prefab, parent);
    if (auto* camera = chestPreview->GetComponent<ChestCamera>(); camera && chestPicture) {
        camera->ShowIn(chestPicture.get());
        chestPicture->SetColor(ds::Color::White());
    }
    auto* rig = chestPreview->GetComponentInChildren<ds::RigPlayer>(true);
    rewardAnimator = rig;
    if (!rig) return;
    rig->SetBool(keyname_animation_win, isWin);
    if (auto* chest = chestPreview->GetComponentInChildren<Chest>(true)) {
        ds::Ref<Chest> c = chest;
        rig->BindMethod("EnableGlow", [c] {
            if (c) c->EnableGlow();
        });
    }
    if (auto* sounds = chestPreview->GetComponentInChildren<ChestRewardAnimation>(true)) {
        ds::Ref<ChestRewardAnimation> s = sounds;
        rig->BindMethod("PlaySoundChest", [s] {
            if (s) s->PlaySoundChest();
        });
    }
    // Started after the methods are bound, so events early in the opening find their handlers. A
    // win goes on into a looping idle, a loss ends with the opening.
    rig->SetAnimation(0, "open", false);
    if (isWin) rig->AddAnimation(0, "idle_win", true);
}

void PopupChest::UpdateViewKeys() {
    int keys = KZ_GameData::currentKey();
    // Slots fill from the front: with 2 keys, slots 0 and 1 are lit and the rest are dark.
    for (int i = 0; i < static_cast<int>(listGoKeys.size()); ++i)
        if (listGoKeys[i]) listGoKeys[i]->SetActive(i < keys);
}

void PopupChest::OnGetDiamondTapped() {
    if (gotDiamond) return;  // a second tap while the button fades must not pay twice
    KZ_GameData::SetCoin(KZ_GameData::coin() + diamondReward);
    gotDiamond = true;
    FlyDiamond();
    // On a win the more button waits for both prizes, and whichever is collected second schedules
    // it; after a loss the diamonds alone are enough.
    if (!isWin || gotTicket) Invoke("ShowMoreButton", 1.0f, [this] { ShowMoreButton(); });
    ShowCollected(buttonGetDiamond.get());
    PlayChestSound(kSoundCollect);
}

void PopupChest::OnGetTicketTapped() {
    if (gotTicket || !isWin) return;
    int k = std::clamp(KZ_GameData::currentKey(), 0, KZ_Const::MAX_KEYS_COUNT);
    // With every slot full (the room was left with keys) the prize adds nothing beyond three.
    int next = std::min(k + ticket_reward, KZ_Const::MAX_KEYS_COUNT);
    KZ_GameData::SetCurrentKey(next);
    // Key number `next` belongs in slot next - 1, so going from 1 key to 2 aims at slot 1. The
    // list needs a slot for every key up to MAX_KEYS_COUNT. FlyTicket reads this target, so it
    // must be set before the flight starts.
    flyTargetTicket = listGoKeys[std::max(0, next - 1)];
    gotTicket = true;
    FlyTicket();
    if (gotDiamond) Invoke("ShowMoreButton", 1.0f, [this] { ShowMoreButton(); });
    ShowCollected(buttonGetTicket.get());
    PlayChestSound(kSoundCollect);
}

// Swaps the button for the "Collected" mark on the same card; a card without that child just loses
// its button.
void PopupChest::ShowCollected(ds::View* button) {
    if (!button) return;
    button->SetActive(false);
    if (ds::View* card = button->parent())
        if (ds::View* done = card->Find("Collected")) done->SetActive(true);
}

void PopupChest::ShowMoreButton() {
    if (keyHint) keyHint->SetActive(false);
    if (buttonGetX2 && !gotX2) buttonGetX2->SetActive(true);
    // The close button follows 2 s after the video offer, so about 3 s after the last prize was
    // collected.
    Invoke("ShowCloseButton", 2.0f, [this] { ShowCloseButton(); });
}

void PopupChest::ShowCloseButton() {
    if (buttonClose) buttonClose->SetActive(true);
}

void PopupChest::OnGetX2() {
    if (gotX2) return;
    // The popup may be closed before the video reports back; the reward is then not granted. gotX2
    // is set in GrantX2 and not here, so a video without a reward leaves the offer open.
    ds::Ref<PopupChest> self = this;
    CollectionKit::ShowVideo("popup_end_level", [self] {
        if (self) self->GrantX2();
    });
}

void PopupChest::GrantX2() {
    if (gotX2) return;  // two requests both rewarded still pay once
    gotX2 = true;
    // Paid on top of the diamonds already collected, matching the offer's label: a reward of 50
    // adds another 100, 150 in total.
    KZ_GameData::SetCoin(KZ_GameData::coin() + 2 * diamondReward);
    FlyDiamond();
    if (buttonGetX2) buttonGetX2->SetActive(false);
    PlayChestSound(kSoundCollect);
}

void PopupChest::OnHideTapped() {
    if (auto* anim = GetComponent<KZ_PopupAnimation>())
        anim->OnHide();
    else
        view()->SetActive(false);
    if (chestPreview) {
        // The chest outlives the tap by a second, so it does not vanish while the popup is still
        // animating out. The call holds just the preview, so it works without the popup.
        ds::Ref<ds::View> preview = chestPreview;
        Tweens::DelayedCall(1.0f, [preview] {
            if (preview) ds::Destroy(preview.get());
        });
    }
    ChestHooks& h = ChestHooks::hooks();
    // Three keys lead on to the chest room, and the home button and camera switch are then left
    // out here.
    if (KZ_GameData::currentKey() > 2) {
        if (h.showChestRoom) h.showChestRoom();
        return;
    }
    if (h.showHomeButton) h.showHomeButton();
    if (h.changeToCameraRenderMode) h.changeToCameraRenderMode();
}

// ---- the two balance views ----------------------------------------------------------------------

Vec2 PopupChest::GetHidePositionDiamond() const {
    ds::View* v = rectDiamondView.get();
    if (!v) return {};
    // Hidden means off to the right by twice the view's width plus the margin: width 200 and
    // margin 20 give x = 420, against -20 when shown. The ticket view mirrors this on the left
    // with -420 and 20.
    return {2 * v->size().x + diamond_view_x, v->anchoredPosition().y};
}
Vec2 PopupChest::GetShowPositionDiamond() const {
    ds::View* v = rectDiamondView.get();
    return v ? Vec2{-static_cast<float>(diamond_view_x), v->anchoredPosition().y} : Vec2{};
}
Vec2 PopupChest::GetHidePositionTicket() const {
    ds::View* v = rectTicketView.get();
    if (!v) return {};
    return {-ticket_view_x - 2 * v->size().x, v->anchoredPosition().y};
}
Vec2 PopupChest::GetShowPositionTicket() const {
    ds::View* v = rectTicketView.get();
    return v ? Vec2{static_cast<float>(ticket_view_x), v->anchoredPosition().y} : Vec2{};
}

void PopupChest::HideCurrencyView() {
    if (rectDiamondView) rectDiamondView->SetAnchoredPosition(GetHidePositionDiamond());
    if (rectTicketView) rectTicketView->SetAnchoredPosition(GetHidePositionTicket());
}

// ---- flights ------------------------------------------------------------------------------------

void PopupChest::FlyDiamond() {
    if (ds::View* v = rectDiamondView.get()) {
        // Stops a slide-out still pending from an earlier flight, which would otherwise pull the
        // view away while the video reward's coins arrive.
        Tweens::Kill(v);
        Tweens::AnchorPos(v, GetShowPositionDiamond(), 0.3f);
    }
    if (!diamondTemplate || !flyInitDiamond) return;
    ds::Ref<PopupChest> self = this;
    for (int i = 0; i < kFlyingCoins; ++i) {
        // Coins start 0.1 s apart, so coin i lands about 0.1 * i + 1.2 s after the tap.
        Invoke("FlyDiamond" + std::to_string(i), 0.1f * i, [self, i] {
            if (!self || !self->diamondTemplate || !self->flyInitDiamond) return;
            ds::View* coin = ds::Instantiate(self->diamondTemplate.get(), self->view());
            Vec2 p = self->flyInitDiamond->position();
            coin->SetPosition(p);
            coin->SetActive(true);
            ds::Ref<ds::View> c = coin;
            ChestFlyToTarget(coin, self->flyTargetDiamond.get(), ChestBurstPoint(p), [self, c, i] {
                if (c) ds::Destroy(c.get());
                if (!self) return;
                // The first coin to land starts the counter. The last one schedules the final
                // balance after 0.7 s and the slide-out after 1 s, so the exact number is in place
                // before the view leaves.
                if (i == 0) self->RunDiamondCounter();
                if (i == kFlyingCoins - 1) {
                    self->Invoke("RefreshTextDiamond", 0.7f, [s = self] {
                        if (s) s->RefreshTextDiamond();
                    });
                    if (ds::View* v = self->rectDiamondView.get())
                        Tweens::AnchorPos(v, self->GetHidePositionDiamond(), 0.3f)->SetDelay(1.0f);
                }
            });
        });
    }
}

void PopupChest::RunDiamondCounter() {
    ChestCountUp(*this, textCurrentDiamond.get(), kCounterSpan);
}

void PopupChest::RefreshTextDiamond() {
    // A count still running would overwrite the exact balance on its next tick.
    CancelInvoke("DiamondCounter");
    if (textCurrentDiamond) textCurrentDiamond->SetText(std::to_string(KZ_GameData::coin()));
}

void PopupChest::FlyTicket() {
    if (ds::View* v = rectTicketView.get()) {
        Tweens::Kill(v);
        Tweens::AnchorPos(v, GetShowPositionTicket(), 0.3f);
    }
    if (!ticketTemplate || !flyInitTicket) return;
    ds::View* key = ds::Instantiate(ticketTemplate.get(), view());
    key->SetPosition(flyInitTicket->position());
    key->SetActive(true);
    ds::Ref<ds::View> k = key;
    ds::Ref<PopupChest> self = this;
    // The wait matches the 0.3 s slide-in of the ticket view, so the slot's position is read once
    // the view has settled. The slot lights up when the key lands, about 1.1 s after the tap.
    Invoke("FlyTicket", 0.3f, [self, k] {
        if (!self || !k) return;
        Vec2 end = self->flyTargetTicket ? self->flyTargetTicket->position() : k->position();
        Tweens::Move(k.get(), end, 0.5f)->SetDelay(0.3f)->OnComplete([self, k] {
            if (k) ds::Destroy(k.get());
            if (!self) return;
            if (self->flyTargetTicket) self->flyTargetTicket->SetActive(true);
            if (ds::View* v = self->rectTicketView.get())
                Tweens::AnchorPos(v, self->GetHidePositionTicket(), 0.3f)->SetDelay(1.0f);
        });
    });
}
