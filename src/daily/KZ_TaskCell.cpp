/*
 * Turns one quest's counter and collected flag into a status and draws the cell from it.
 * RefreshData fills doneCount, taskCount and status, and RefreshView only reads those fields, so
 * the data must be refreshed first. Collecting reads the data again, sets the flag, pays and then
 * updates the popup. Skipping finishes in a video callback, which goes through the popup if it is
 * still there.
 */
#include "daily/KZ_TaskCell.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "daily/DailyServices.h"
#include "daily/KZ_PopupDailyQuest.h"
#include "platform/core/View.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

TaskCellStatus KZ_TaskCell::NextStatus(TaskCellStatus current, int doneCount, int taskCount,
                                       bool collectedToday) {
    // The flag is tested before the counter because a collected quest still has a full counter: 3
    // of 3 with the flag set must give completed, not a second collect.
    if (collectedToday) return TaskCellStatus::completed;
    if (doneCount >= taskCount) return TaskCellStatus::collect;
    // A cell that showed "collect" or "completed" before a daily reset starts the day over.
    if (current == TaskCellStatus::collect || current == TaskCellStatus::completed)
        return TaskCellStatus::todo;
    return current;
}

std::string KZ_TaskCell::FormatName(const std::string& text, int doneCount, int taskCount) {
    return text + " (" + std::to_string(doneCount) + "/" + std::to_string(taskCount) + ")";
}

void KZ_TaskCell::RefreshData() {
    taskCount = KZ_PopupDailyQuest::GetCompleteConditionCount(taskType);
    // The cap keeps the text and the bar within the target: a counter of 7 for a quest of 5 is
    // shown as (5/5).
    doneCount = std::min(taskCount, KZ_PopupDailyQuest::GetDoneCount(taskType));
    // The previous status is passed in because an unfinished quest keeps it; a cell at none stays
    // at none, and RefreshView then hides all four status views.
    status = NextStatus(status, doneCount, taskCount, KZ_GameData::IsQuestCompleted(taskType));
}

void KZ_TaskCell::RefreshView() {
    if (txtTaskName) {
        txtTaskName->SetText(
            FormatName(DailyServices::Text(localizeIndex, textDescription, txtTaskName.get()),
                       doneCount, taskCount));
    }
    // The video quest is done by watching: its only way forward is the video itself.
    bool canGo = taskType != DailyTaskType::ads;
    if (objGoto) objGoto->SetActive(status == TaskCellStatus::todo && canGo);
    if (objSkip) objSkip->SetActive(status == TaskCellStatus::todo);
    if (objCollect) objCollect->SetActive(status == TaskCellStatus::collect);
    if (objCompleted) objCompleted->SetActive(status == TaskCellStatus::completed);
    if (imgProgressFill) {
        // A needed count of 0 would divide by zero, so it counts as full, in line with NextStatus,
        // where 0 of 0 is done. The cast keeps the fraction: 2 of 5 gives 0.4, not 0.
        float share = taskCount > 0 ? static_cast<float>(doneCount) / taskCount : 1.0f;
        imgProgressFill->SetFillAmount(status == TaskCellStatus::completed ? 1.0f : share);
    }
    bool coin = rewardType == TaskRewardType::coin;
    if (txtCoinReward) {
        txtCoinReward->view()->SetActive(coin);
        if (coin) txtCoinReward->SetText(std::to_string(DailyServices::QuestCoinReward()));
    }
    if (imgReward) imgReward->SetSprite(coin ? imageCoinReward : imageItemReward);
}

void KZ_TaskCell::OnGoToTapped() {
    if (KZ_PopupDailyQuest* popup = popupDailyQuest.get()) popup->OnGoTo(taskType);
}

void KZ_TaskCell::OnCollectTapped() {
    // The status field may be older than the stored flag, so it is worked out afresh before the
    // check that guards the payment.
    RefreshData();
    if (status != TaskCellStatus::collect) return;  // a second tap in the same frame
    KZ_GameData::SetQuestCompleted(taskType, true);
    RefreshData();
    RefreshView();
    KZ_PopupDailyQuest* popup = popupDailyQuest.get();
    // Only the popup can unlock an item; without one, an item quest takes the coin branch.
    if (rewardType == TaskRewardType::item && popup) {
        popup->UnlockItem();
    } else {
        DailyServices::CoinReward(DailyServices::QuestCoinReward());
        DailyServices::PlaySound(DailyServices::kSoundCoin);
    }
    if (popup) {
        popup->UpdateGiftProcess(true);
        popup->RefreshNotification();
    }
}

void KZ_TaskCell::OnSkipTapped() {
    // The callback may outlive the cell, so it tests this reference and carries its own copy of
    // the quest type for the branch that has no cell.
    ds::Ref<KZ_TaskCell> self = this;
    DailyTaskType type = taskType;
    DailyServices::ShowVideo("daily_quest", [self, type] {
        KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
        // The popup may have gone while the video played: the counter is stored either way.
        if (self && self->popupDailyQuest)
            self->popupDailyQuest->SetDoneTask(type);
        else
            KZ_GameData::SetQuestCount(type, KZ_GameData::QuestCompleteCount(type));
        DailyServices::LogQuestSkip(std::string(DailyTaskTypeName(type)));
    });
}
