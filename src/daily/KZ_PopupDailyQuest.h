// The quests tab of the home screen (also a shared popup of the main popup controller): the
// day's quests as KZ_TaskCell rows, the countdown to the next local midnight when they refresh,
// and a progress bar toward the full reward for collecting every quest of the day, which turns
// into a gift button once they are all collected.
#pragma once
#include <functional>
#include <vector>

#include "core/DailyTaskType.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace ds {
class Image;
class Text;
class View;
}  // namespace ds
class KZ_TaskCell;

class KZ_PopupDailyQuest : public ds::ComponentT<KZ_PopupDailyQuest> {
  public:
    static constexpr const char* FORMAT_REFRESH_TIME = " {0:00}h{1:00}m";
    static constexpr const char* TEXT_DEFAULT_REFRESH_IN = "Refresh in:";
    static constexpr int kRefreshTextIndex = 22;
    static constexpr int kFullRewardCoins = 1000;
    static constexpr float kGiftFillSeconds = 2.0f;

    // What the popup asks of other screens; an empty hook is skipped.
    struct Hooks {
        // The store popup reported itself shown after a daily-deal go-to: scroll it to the deal.
        std::function<void(ds::View* store)> snapStoreToDaily;
    };
    static Hooks& hooks();

    // ---- set in the scene ---------------------------------------------------------------------
    std::vector<ds::Ref<KZ_TaskCell>> taskCells;
    KZ_LockedItemScriptable lockedItems;  // candidate reward items, in order
    ds::Ref<ds::Image> imgProcessValue;   // the full-reward bar (a filled image)
    ds::Ref<ds::View> objProcess;         // the bar's parent view
    ds::Ref<ds::View> objButtonReward, objGiftGlow;
    ds::Ref<ds::Text> txtRefreshTime;
    ds::Ref<ds::View> rectListCells;  // the scrolled list's content
    ds::Ref<ds::View> objBackButton;  // shown only when opened as a popup (not as a tab)

    // The needed count of a quest and its counter.
    static int GetCompleteConditionCount(DailyTaskType type);
    static int GetDoneCount(DailyTaskType type);
    // The counter set to its needed count, then RefreshData.
    void SetDoneTask(DailyTaskType type);
    // Every cell's data and view, then the bar without animation.
    void RefreshData();
    // "Refresh in: 05h12m" until the next local midnight.
    void RefreshTimeText();
    // The text part of it for minutes-of-day `hour`, `minute` (" 05h12m").
    static std::string RefreshTimePart(int hour, int minute);
    // The bar toward the collected share of the quests (over 2 s when animated); full shows the
    // gift.
    void UpdateGiftProcess(bool animation);
    // Gift button shown until the full reward is claimed, the bar after.
    void UnboxGift();
    // Pays the quest's item reward: the first still-locked candidate, or quest coins when every
    // candidate is owned.
    void UnlockItem();
    void OnFullRewardTapped();
    // The quest's screen, then this popup hides (as a popup; a tab page stays).
    void OnGoTo(DailyTaskType type);
    void OpenPopup(DailyTaskType type);
    void RefreshNotification();
    void OnBackTapped();

    // Whether the popup sits in a popup holder (true) or in the tab bar (false).
    bool IsPopup() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // While shown, once a minute: the countdown moves on, and a new day's reset shows in the
    // cells without a second visit.
    void OnMinute();
    int shownDay_ = 0;
    // Unlocks the first still-locked candidate with the received-item popup; false when none.
    bool GiveFirstLockedItem();
    // The bar's running tween; a copy made by Instantiate starts with none.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr fill;
    };
    Live live_;
};
