// One daily quest in the quest list: its text with the progress "(done/needed)", the reward it
// pays (coins or a doll item), and exactly one of the go-to button (not done yet), the collect
// button (done, reward waiting) and the completed mark (reward collected today). A quest not done
// yet can also be finished at once by watching a rewarded video (the skip button).
#pragma once
#include <string>

#include "core/DailyTaskType.h"
#include "platform/core/Component.h"

namespace ds {
class Image;
class Text;
class View;
}  // namespace ds
class KZ_PopupDailyQuest;

enum class TaskCellStatus { none = 0, todo = 1, collect = 2, completed = 3 };
enum class TaskRewardType { coin = 0, item = 1 };

class KZ_TaskCell : public ds::ComponentT<KZ_TaskCell> {
  public:
    static constexpr const char* TEXT_FORMAT_QUEST = "{0} ({1}/{2})";

    // ---- set in the scene ---------------------------------------------------------------------
    DailyTaskType taskType = DailyTaskType::login;
    TaskRewardType rewardType = TaskRewardType::coin;
    int localizeIndex = -1;       // line of the localisation table; -1: none
    std::string textDescription;  // the English text when the table has no line
    ds::Ref<ds::Image> imgReward;
    std::string imageCoinReward, imageItemReward;  // sprite names of the two reward pictures
    ds::Ref<ds::View> objGoto, objCollect, objCompleted;
    ds::Ref<ds::View> objSkip;           // the skip-by-video button, shown beside go-to
    ds::Ref<ds::Image> imgProgressFill;  // the cell's own progress bar (optional)
    ds::Ref<ds::Text> txtTaskName, txtCoinReward;
    ds::Ref<KZ_PopupDailyQuest> popupDailyQuest;

    // ---- state --------------------------------------------------------------------------------
    TaskCellStatus status = TaskCellStatus::todo;
    int doneCount = 0;
    int taskCount = 1;

    // The status rule: the collected flag wins (completed), then a counter at its needed count
    // (collect); otherwise the status stays as it was.
    static TaskCellStatus NextStatus(TaskCellStatus current, int doneCount, int taskCount,
                                     bool collectedToday);
    // "{0} ({1}/{2})" filled in.
    static std::string FormatName(const std::string& text, int doneCount, int taskCount);

    // Reads the counter and the collected flag into doneCount, taskCount and status.
    void RefreshData();
    // Shows the text, the one button of the status and the reward picture.
    void RefreshView();
    // Go-to: the popup opens the screen where the quest is done.
    void OnGoToTapped();
    // Collect: the flag first, then the payment, so a game killed in between never pays twice.
    void OnCollectTapped();
    // Skip: a rewarded video completes the quest (the reward is still collected by hand).
    void OnSkipTapped();
};
