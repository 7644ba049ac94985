/*
 * Shows the day's quests and pays for finishing them. Enabling the page and each later minute tick
 * first let a new day begin, then redraw from the counters kept in KZ_GameData. RefreshData
 * updates the cells and then derives the bar from their status, and a full bar leads on to
 * UnboxGift, which swaps bar and gift by the stored claim flag. Rewards come from an ordered list
 * of locked items, with coins once that list is used up. The same component works as a tab or
 * inside a popup holder, and IsPopup decides whether going back or to a quest hides it.
 */
#include "daily/KZ_PopupDailyQuest.h"

#include <cstdio>

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "daily/DailyServices.h"
#include "daily/KZ_DailyDayWatch.h"
#include "daily/KZ_TaskCell.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/KZ_PopupStore.h"
#include "studio/StudioEntry.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

KZ_PopupDailyQuest::Hooks& KZ_PopupDailyQuest::hooks() {
    static Hooks h;
    return h;
}

int KZ_PopupDailyQuest::GetCompleteConditionCount(DailyTaskType type) {
    return KZ_GameData::QuestCompleteCount(type);
}

int KZ_PopupDailyQuest::GetDoneCount(DailyTaskType type) {
    return KZ_GameData::GetQuestCount(type);
}

// Raising the counter alone would leave the page stale, so the refresh follows and may also bring
// up the gift when this was the last open quest.
void KZ_PopupDailyQuest::SetDoneTask(DailyTaskType type) {
    KZ_GameData::SetQuestCount(type, GetCompleteConditionCount(type));
    RefreshData();
}

void KZ_PopupDailyQuest::OnEnable() {
    // A popup shown after midnight first lets the new day begin (quests cleared, sign-in due).
    KZ_DailyDayWatch::CheckNow();
    // Must follow CheckNow, otherwise the cells would be drawn from yesterday's counters.
    RefreshData();
    RefreshTimeText();
    if (rectListCells) rectListCells->SetAnchoredPosition({rectListCells->anchoredPosition().x, 0});
    if (objBackButton) objBackButton->SetActive(IsPopup());
    // Remembering the day just drawn lets OnMinute rebuild the cells only when the date really
    // changes.
    shownDay_ = KZ_Utilities::GetTodayNumber();
    // The first tick just after the clock's next full minute, then every minute.
    float toNextMinute = 60.5f - static_cast<float>(KZ_Utilities::GetLocalNow().tm_sec);
    // With the clock at 20 seconds the first call comes after 40.5 s. The extra half second puts
    // it past the minute change, so the countdown doesn't read the old minute. OnDisable cancels
    // the timer by this same name, so the two strings must stay equal.
    InvokeRepeating("OnMinute", toNextMinute, 60.0f, [this] { OnMinute(); });
}

void KZ_PopupDailyQuest::OnDisable() {
    CancelInvoke("OnMinute");
}

void KZ_PopupDailyQuest::OnMinute() {
    KZ_DailyDayWatch::CheckNow();
    int today = KZ_Utilities::GetTodayNumber();
    // The cells are rebuilt only on a date change, while the countdown text below is rewritten at
    // every tick.
    if (today != shownDay_) {
        shownDay_ = today;
        RefreshData();
    }
    RefreshTimeText();
}

void KZ_PopupDailyQuest::OnDestroy() {
    // Stops a fill still running so that the tween does not outlive the popup that started it.
    if (live_.fill) live_.fill->Kill();
}

// Only the direct parent is looked at, so a holder further up the view tree doesn't count.
bool KZ_PopupDailyQuest::IsPopup() const {
    ds::View* parent = view()->parent();
    return parent && parent->GetComponent<KZ_PopupCache>();
}

void KZ_PopupDailyQuest::RefreshData() {
    for (auto& cell : taskCells) {
        if (!cell) continue;
        cell->RefreshData();
        cell->RefreshView();
    }
    // The bar counts the status of the cells, so it has to come after every cell has refreshed its
    // data.
    UpdateGiftProcess(false);
}

std::string KZ_PopupDailyQuest::RefreshTimePart(int hour, int minute) {
    // Minutes left in a day of 1440. At 18:48 that is 1440 - 1080 - 48 = 312, which gives "
    // 05h12m". At exactly 00:00 all 1440 are left, and the hours are forced to 0 so the text reads
    // " 00h00m" and not 24h.
    int m = 1440 - 60 * hour - minute;
    int hours = m == 1440 ? 0 : m / 60;
    char text[32];
    std::snprintf(text, sizeof text, " %02dh%02dm", hours, m % 60);
    return text;
}

void KZ_PopupDailyQuest::RefreshTimeText() {
    if (!txtRefreshTime) return;
    std::tm now = KZ_Utilities::GetLocalNow();
    txtRefreshTime->SetText(
        DailyServices::Text(kRefreshTextIndex, TEXT_DEFAULT_REFRESH_IN, txtRefreshTime.get()) +
        RefreshTimePart(now.tm_hour, now.tm_min));
}

void KZ_PopupDailyQuest::UpdateGiftProcess(bool animation) {
    int completed = 0, total = 0;
    for (auto& cell : taskCells) {
        if (!cell) continue;
        ++total;
        if (cell->status == TaskCellStatus::completed) ++completed;
    }
    float target = total > 0 ? static_cast<float>(completed) / total : 0.0f;
    // An earlier fill is stopped before the bar is set again, since both would otherwise write the
    // same fill amount.
    if (live_.fill) {
        live_.fill->Kill();
        live_.fill = nullptr;
    }
    if (ds::Image* bar = imgProcessValue.get()) {
        if (animation) {
            ds::Ref<ds::Image> ref = bar;
            live_.fill = ds::Tweens::FillAmount(bar, target, kGiftFillSeconds)
                             ->SetUpdate(true)
                             ->OnComplete([ref, target] {
                                 // Completion writes the target itself, so the bar ends on the
                                 // exact share. The reference is tested because the image can be
                                 // gone by then.
                                 if (ref) ref->SetFillAmount(target);
                             });
        } else {
            bar->SetFillAmount(target);
        }
    }
    if (target >= 1) UnboxGift();
}

void KZ_PopupDailyQuest::UnboxGift() {
    bool claimed = KZ_GameData::claimedDailyQuestFullReward();
    if (objButtonReward) objButtonReward->SetActive(!claimed);
    if (objGiftGlow) objGiftGlow->SetActive(!claimed);
    // When objProcess isn't set, the parent of the fill image stands in for the bar.
    ds::View* bar = objProcess ? objProcess.get()
                               : (imgProcessValue ? imgProcessValue->view()->parent() : nullptr);
    if (bar) bar->SetActive(claimed);
}

bool KZ_PopupDailyQuest::GiveFirstLockedItem() {
    for (const KZ_LockedItemScriptable::Entry& e : lockedItems.lockedItems) {
        int decoreId = e.itemInfo.decoreId, itemId = e.itemInfo.itemId;
        // A state above 0 means already owned, so the list order alone decides which item comes
        // next.
        if (KZ_GameData::GetCharacterItemUnlockState(decoreId, itemId) > 0) continue;
        DailyServices::ReceiveItem(DailyServices::ItemPicture(e.itemSprite, decoreId));
        KZ_GameData::SetCharacterItemUnlock(decoreId, itemId, true);
        DailyServices::SaveItems();
        DailyServices::PlaySound(DailyServices::kSoundUnlock);
        return true;
    }
    return false;
}

// Shares the item list with the full reward, so each item given by either one moves the other on
// to the next candidate.
void KZ_PopupDailyQuest::UnlockItem() {
    if (GiveFirstLockedItem()) return;
    DailyServices::CoinReward(DailyServices::QuestCoinReward());
    DailyServices::PlaySound(DailyServices::kSoundCoin);
}

void KZ_PopupDailyQuest::OnFullRewardTapped() {
    if (KZ_GameData::claimedDailyQuestFullReward()) return;  // a second tap before the hide
    // The claim is stored before anything is paid: a game killed in between pays nothing twice.
    KZ_GameData::SetClaimedDailyQuestFullReward(true);
    if (!GiveFirstLockedItem()) {
        DailyServices::CoinReward(kFullRewardCoins);
        DailyServices::PlaySound(DailyServices::kSoundCoin);
    }
    // Reads the flag stored above, so the button and glow go off and the bar comes back.
    UnboxGift();
}

void KZ_PopupDailyQuest::OnGoTo(DailyTaskType type) {
    OpenPopup(type);
    // The target screen is opened before this popup starts to hide. As a tab there is no holder
    // and the page stays.
    if (IsPopup()) OnBackTapped();
}

void KZ_PopupDailyQuest::OpenPopup(DailyTaskType type) {
    using P = DailyServices::Popup;
    // The ads quest has no screen to open. The numbers passed to OpenDollMaker differ per quest,
    // and addDoll passes -1.
    switch (type) {
        case DailyTaskType::login:
            DailyServices::Open(P::daily);
            break;
        case DailyTaskType::photo:
        case DailyTaskType::share:
            // Until the gallery is part of the game, a new picture in the studio is the way.
            if (!DailyServices::OpenGallery()) StudioEntry::OpenNewPicture();
            break;
        case DailyTaskType::addDoll:
            DailyServices::OpenDollMaker(-1);
            break;
        case DailyTaskType::spin:
            DailyServices::Open(P::spin);
            break;
        case DailyTaskType::ads:
            break;
        case DailyTaskType::hair:
            DailyServices::OpenDollMaker(1);
            break;
        case DailyTaskType::dress:
            DailyServices::OpenDollMaker(11);
            break;
        case DailyTaskType::subface:
            DailyServices::OpenDollMaker(6);
            break;
        case DailyTaskType::wardrobe:
            DailyServices::OpenWardrobe();
            break;
        case DailyTaskType::dailyDeal: {
            // Nothing is hooked up when the store doesn't open, so no callback is left waiting for
            // a later showing.
            if (!DailyServices::Open(P::store)) break;
            KZ_PopupCache* holder = DailyServices::Holder(P::store);
            KZ_PopupAnimation* anim = holder ? holder->popupAnimation.get() : nullptr;
            if (!anim) break;
            ds::Ref<KZ_PopupAnimation> ref = anim;
            // One-shot: the first report of the store settling scrolls it, then the callback
            // takes itself away (a hide report only takes it away).
            anim->onAnimationCompleted = [ref](bool shown) {
                KZ_PopupAnimation* store = ref.get();
                if (!store) return;
                if (shown) {
                    // The hook takes precedence, and the store page's own SnapToDaily is used only
                    // when no hook is set.
                    if (hooks().snapStoreToDaily)
                        hooks().snapStoreToDaily(store->view());
                    else if (auto* page = store->view()->GetComponent<KZ_PopupStore>())
                        page->SnapToDaily();
                }
                store->onAnimationCompleted = nullptr;  // last: this destroys the callback
            };
            break;
        }
    }
}

void KZ_PopupDailyQuest::RefreshNotification() {
    if (auto& dot = KZ_GameData::hooks().checkQuestBadge) dot();
}

void KZ_PopupDailyQuest::OnBackTapped() {
    // The holder switches itself (the popup's parent) off once the hide has played.
    ds::View* parent = view()->parent();
    // As a tab the parent has no holder, and the tap does nothing.
    if (auto* holder = parent ? parent->GetComponent<KZ_PopupCache>() : nullptr) holder->OnHide();
}
