// Daily quests: the status of a cell from its counter and collected flag, collecting (flag
// first, then the payment), the item reward and its coin fallback, skipping by video, the
// full-reward bar and the refresh countdown.
#include <gtest/gtest.h>

#include "core/KZ_DailyReset.h"
#include "daily/KZ_PopupDailyQuest.h"
#include "daily/KZ_TaskCell.h"
#include "daily_fixture.h"
#include "platform/core/View.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using daily_test::DailyFixture;

class Quests : public DailyFixture {
  protected:
    void OpenQuests() {
        root = Open("PopupDailyQuest");
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<KZ_PopupDailyQuest>();
        ASSERT_NE(popup, nullptr);
    }
    // The cell still belongs to the popup, so the pointer must not be kept once the popup is
    // destroyed. Null means that the list has no cell of that type.
    KZ_TaskCell* Cell(DailyTaskType type) {
        for (auto& c : popup->taskCells)
            if (c && c->taskType == type) return c.get();
        return nullptr;
    }
    std::string Name(DailyTaskType type) { return Cell(type)->txtTaskName->text(); }
    // Completes and collects the cells from the front, so the last `leave` cells stay open. The
    // order matters: counters first, then RefreshData so that the cells turn to the collect
    // status, then the taps.
    void CollectAllBut(int leave) {
        int n = static_cast<int>(popup->taskCells.size());
        for (int i = 0; i < n - leave; ++i) {
            DailyTaskType t = popup->taskCells[i]->taskType;
            KZ_GameData::SetQuestCount(t, KZ_GameData::QuestCompleteCount(t));
        }
        popup->RefreshData();
        for (int i = 0; i < n - leave; ++i) popup->taskCells[i]->OnCollectTapped();
    }
    ds::View* root = nullptr;
    KZ_PopupDailyQuest* popup = nullptr;
};

TEST(TaskCellStatus, FollowsCounterAndFlag) {
    using S = TaskCellStatus;
    struct Case {
        S before;
        int done, needed;
        bool collected;
        S after;
    } cases[] = {
        {S::todo, 0, 1, false, S::todo},         // nothing done
        {S::todo, 2, 3, false, S::todo},         // part done
        {S::todo, 3, 3, false, S::collect},      // done: the reward waits
        {S::todo, 3, 3, true, S::completed},     // collected today
        {S::collect, 1, 1, true, S::completed},  // just collected
        {S::todo, 0, 1, true, S::completed},     // flag set by the unlock-all purchase
        {S::none, 0, 1, false, S::none},         // a status of its own stays
        {S::completed, 0, 1, false, S::todo},    // a new day after yesterday's collect
        {S::collect, 0, 3, false, S::todo},      // reset while the reward waited
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KZ_TaskCell::NextStatus(c.before, c.done, c.needed, c.collected), c.after)
            << "before " << static_cast<int>(c.before) << " " << c.done << "/" << c.needed
            << " collected " << c.collected;
    }
}

TEST_F(Quests, CellsReadTheirCountersWithTheNeededCount) {
    OpenQuests();
    ASSERT_EQ(popup->taskCells.size(), static_cast<size_t>(kDailyTaskTypeCount));
    EXPECT_EQ(Name(DailyTaskType::spin), "Spin the lucky wheel (0/3)");
    KZ_GameData::SetQuestCountSpin(2);
    // A count past the needed 3 is dropped, not cut down to 3: the text still reads 2/3 after the
    // refresh.
    KZ_GameData::SetQuestCountSpin(9);  // past the needed count: ignored
    popup->RefreshData();
    EXPECT_EQ(Name(DailyTaskType::spin), "Spin the lucky wheel (2/3)");
    EXPECT_EQ(Cell(DailyTaskType::spin)->status, TaskCellStatus::todo);
    EXPECT_TRUE(Cell(DailyTaskType::spin)->objGoto->activeSelf());
    KZ_GameData::SetQuestCountSpin(3);
    popup->RefreshData();
    KZ_TaskCell* spin = Cell(DailyTaskType::spin);
    EXPECT_EQ(spin->status, TaskCellStatus::collect);
    // Of the buttons and marks checked here, the collect button alone is on, so a finished quest
    // can't also send the player off to its screen.
    EXPECT_FALSE(spin->objGoto->activeSelf());
    EXPECT_TRUE(spin->objCollect->activeSelf());
    EXPECT_FALSE(spin->objCompleted->activeSelf());
    EXPECT_EQ(spin->txtCoinReward->text(), "200");
    // The video quest has no screen to go to: its button is the video.
    KZ_TaskCell* ads = Cell(DailyTaskType::ads);
    EXPECT_FALSE(ads->objGoto->activeSelf());
    EXPECT_TRUE(ads->objSkip->activeSelf());
}

TEST_F(Quests, CollectStoresTheFlagBeforePayingAndNeverPaysTwice) {
    OpenQuests();
    KZ_GameData::SetQuestCountLogin(1);
    popup->RefreshData();
    bool flagWhenPaid = false;
    onPay = [&] { flagWhenPaid = KZ_GameData::IsQuestCompleted(DailyTaskType::login); };
    KZ_TaskCell* login = Cell(DailyTaskType::login);
    login->OnCollectTapped();
    EXPECT_TRUE(flagWhenPaid);
    EXPECT_EQ(paidCoins, std::vector<int>{200});
    EXPECT_EQ(login->status, TaskCellStatus::completed);
    EXPECT_TRUE(login->objCompleted->activeSelf());
    // A second tap, and the game started again (a new popup): nothing more is paid.
    login->OnCollectTapped();
    ds::Destroy(root);
    // Lets frames pass after Destroy before the new popup opens. The old `login` pointer is stale
    // from here on, so the cell is looked up again.
    Run(0.05);
    OpenQuests();
    EXPECT_EQ(Cell(DailyTaskType::login)->status, TaskCellStatus::completed);
    Cell(DailyTaskType::login)->OnCollectTapped();
    EXPECT_EQ(paidCoins, std::vector<int>{200});
    EXPECT_EQ(KZ_GameData::coin(), 200);
}

TEST_F(Quests, ItemRewardTakesTheFirstLockedItemThenFallsBackToCoins) {
    OpenQuests();
    ASSERT_FALSE(popup->lockedItems.lockedItems.empty());
    const auto& first = popup->lockedItems.lockedItems[0].itemInfo;
    const auto& second = popup->lockedItems.lockedItems[1].itemInfo;
    // The item becomes owned after the popup has built its list, so collecting must check
    // ownership at the moment of the reward and move on to the second entry.
    KZ_GameData::SetCharacterItemUnlockState(first.decoreId, first.itemId, 1);  // owned already
    KZ_GameData::SetQuestCountAddDoll(1);
    popup->RefreshData();
    Cell(DailyTaskType::addDoll)->OnCollectTapped();
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(second.decoreId, second.itemId));
    ASSERT_EQ(receivedItems.size(), 1u);
    EXPECT_NE(receivedItems[0], nullptr);
    // The unlocked item is saved once, along with the one popup shown for it.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(paidCoins.empty());

    // Every candidate owned: the item quest pays the quest coins, the full reward 1000.
    for (const auto& e : popup->lockedItems.lockedItems)
        KZ_GameData::SetCharacterItemUnlockState(e.itemInfo.decoreId, e.itemInfo.itemId, 1);
    KZ_GameData::SetQuestCountDress(1);
    popup->RefreshData();
    Cell(DailyTaskType::dress)->OnCollectTapped();
    EXPECT_EQ(paidCoins, std::vector<int>{200});
    // Called on the handler directly, with quests still open, to test the reward's own fallback.
    // The quest above fell back to 200 coins, this one falls back to 1000.
    popup->OnFullRewardTapped();
    EXPECT_EQ(paidCoins, (std::vector<int>{200, 1000}));
    EXPECT_TRUE(KZ_GameData::claimedDailyQuestFullReward());
    popup->OnFullRewardTapped();  // claimed: nothing more
    EXPECT_EQ(paidCoins.size(), 2u);
}

TEST_F(Quests, SkipByVideoCompletesTheQuestOnlyWhenWatched) {
    OpenQuests();
    KZ_TaskCell* hair = Cell(DailyTaskType::hair);
    hair->OnSkipTapped();
    EXPECT_EQ(videoPlaces, std::vector<std::string>{"daily_quest"});
    EXPECT_EQ(KZ_GameData::questCountHair(), 0);  // not watched yet: nothing
    WatchVideo();
    EXPECT_EQ(KZ_GameData::questCountHair(), 1);
    // One video moves two quests: it completes the skipped one and counts as 1 for the video
    // quest.
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_EQ(hair->status, TaskCellStatus::collect);
    EXPECT_EQ(events.back(), "ad_rewarded_quest_skip task_type=hair");
    EXPECT_TRUE(paidCoins.empty());  // still collected by hand

    // The video quest: the watched video counts, then the quest is done at 3.
    Cell(DailyTaskType::ads)->OnSkipTapped();
    WatchVideo();
    // The count goes from 1 straight to 3: the watched video adds one, and the skip then completes
    // the quest.
    EXPECT_EQ(KZ_GameData::questCountAds(), 3);
    EXPECT_EQ(Cell(DailyTaskType::ads)->status, TaskCellStatus::collect);
}

TEST_F(Quests, CollectingTheLastQuestFillsTheBarAndShowsTheGift) {
    OpenQuests();
    CollectAllBut(1);
    // Long enough for the bar to finish moving, so that the fill can be compared with its final
    // share. With 8 cells and one left open that would be 7 / 8 = 0.875.
    Run(2.1);
    EXPECT_TRUE(popup->objProcess->activeSelf());
    EXPECT_FALSE(popup->objButtonReward->activeSelf());
    float n = static_cast<float>(popup->taskCells.size());
    EXPECT_NEAR(popup->imgProcessValue->fillAmount(), (n - 1) / n, 0.02f);

    // CollectAllBut works from the front, so the last cell is the one still open.
    KZ_TaskCell* last = popup->taskCells.back().get();
    KZ_GameData::SetQuestCount(last->taskType, KZ_GameData::QuestCompleteCount(last->taskType));
    popup->RefreshData();
    last->OnCollectTapped();
    Run(1.0);
    // One second in, the bar must be on its way, between the old share and full. By 2.1 seconds it
    // is full and the gift button has taken its place.
    float mid = popup->imgProcessValue->fillAmount();
    EXPECT_GT(mid, (n - 1) / n - 0.02f);
    EXPECT_LT(mid, 1.0f);
    Run(1.1);
    EXPECT_FLOAT_EQ(popup->imgProcessValue->fillAmount(), 1.0f);
    EXPECT_TRUE(popup->objButtonReward->activeSelf());
    EXPECT_FALSE(popup->objProcess->activeSelf());

    popup->OnFullRewardTapped();
    EXPECT_FALSE(popup->objButtonReward->activeSelf());
    EXPECT_TRUE(popup->objProcess->activeSelf());
    // Each quest paid either one item or one sum of coins, and so did the full reward, so the two
    // lists together hold one entry more than there are cells.
    EXPECT_EQ(receivedItems.size() + paidCoins.size(), popup->taskCells.size() + 1);
}

TEST_F(Quests, RefreshCountsDownToLocalMidnight) {
    struct Case {
        int h, m;
        const char* text;
    } cases[] = {{23, 59, " 00h01m"},
                 {0, 0, " 00h00m"},
                 {12, 30, " 11h30m"},
                 {18, 53, " 05h07m"},
                 {0, 1, " 23h59m"}};
    // The text is what is left of 1440 minutes: 18:53 is minute 1133, which leaves 307, or 05h07m.
    // Midnight itself reads 00h00m, not 24h00m. The leading space joins the part to the label
    // before it.
    for (const Case& c : cases)
        EXPECT_EQ(KZ_PopupDailyQuest::RefreshTimePart(c.h, c.m), c.text) << c.h << ":" << c.m;
    now = daily_test::At(2026, 12, 24, 18, 48);
    OpenQuests();
    EXPECT_EQ(popup->txtRefreshTime->text(), "Refresh in: 05h12m");
    // The shown countdown moves on with the clock.
    now = daily_test::At(2026, 12, 24, 18, 49);
    // Run moves the engine's frames but not the test's clock, so both have to be advanced. 61
    // seconds of frames cover an update that comes once a minute.
    Run(61);
    EXPECT_EQ(popup->txtRefreshTime->text(), "Refresh in: 05h11m");
}

TEST_F(Quests, AShownListFollowsTheResetOfANewDay) {
    now = daily_test::At(2026, 12, 24, 23, 59);
    KZ_GameData::SetQuestCountLogin(1);
    OpenQuests();
    ASSERT_EQ(Cell(DailyTaskType::login)->status, TaskCellStatus::collect);
    // Midnight passes while the list is on screen; the day's reset clears the counters.
    now = daily_test::At(2026, 12, 25, 0, 0);
    KZ_DailyReset::ResetQuests();
    // RefreshData is not called here: the open popup has to notice the cleared counter by itself
    // while the frames pass.
    Run(61);
    EXPECT_EQ(Cell(DailyTaskType::login)->status, TaskCellStatus::todo);
    EXPECT_TRUE(Cell(DailyTaskType::login)->objGoto->activeSelf());
    EXPECT_EQ(popup->txtRefreshTime->text(), "Refresh in: 00h00m");
}

TEST_F(Quests, AMissingLocalisedLineShowsTheDescription) {
    // Set before the popup opens, so its texts are looked up through this hook. It answers for the
    // refresh label alone; the other indexes come back empty and lead to the fallback.
    DailyServices::hooks().localizedText = [](int index) -> std::optional<std::string> {
        if (index == KZ_PopupDailyQuest::kRefreshTextIndex) return std::string("Mới sau:");
        return std::nullopt;
    };
    OpenQuests();
    // rfind with position 0 tests for a prefix, so the check covers the label and the space after
    // it, not the remaining time.
    EXPECT_EQ(popup->txtRefreshTime->text().rfind("Mới sau: ", 0), 0u);
    EXPECT_EQ(Name(DailyTaskType::photo), "Save a picture in the studio (0/1)");
}

}  // namespace
