// The daily check of the start sequence: the reset of a day without sign-in, the active-day and
// session counters and their campaign events, the free spins and the sign-in popup.
#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "core/KZ_SceneType.h"
#include "platform/scene/Resources.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/popup/KZ_MainPopupController.h"

namespace {

using boot_test::BootFixture;

// Checks what a start of the game does once per day and what it does each time. Boot brings the
// engine to the splash scene; the tests then set counters in KZ_GameData and call StartGame, or
// call ResetDaily and CheckDailyReward directly to leave out the rest of the start. The stored
// sign-in date decides whether a start resets the day. The fake analytics and attribution services
// record the events, and the fixture's clock holds the date still.
class BootDaily : public BootFixture {
  protected:
    void StartAndSettle() {
        Manager().StartGame();
        // The wait is limited to 5 s of game time, so a start that stays in loading cannot hang
        // the test.
        RunUntil([&] { return !Manager().IsLoading(); }, 5);
    }
};

TEST_F(BootDaily, AFreshInstallStartsWithEmptyRecordsAndDayZero) {
    Boot();
    StartAndSettle();
    EXPECT_TRUE(Manager().userData().listCharacters.empty());
    EXPECT_TRUE(Manager().userDecoreData().listImageDatas.empty());
    // The 18 entries exist from the first start on, each with an empty item list.
    ASSERT_EQ(Manager().userItem().listUnlockedItems.size(), 18u);
    for (const auto& entry : Manager().userItem().listUnlockedItems)
        EXPECT_TRUE(entry.listItemsInfo.empty());

    EXPECT_EQ(Logged("user_active"), 1);
    // The event carries the day as it was before the increment: day 0 is sent and 1 is stored. The
    // session works alike, with session 1 reported and 2 stored.
    EXPECT_EQ(IntParam("user_active", "day"), 0);
    EXPECT_EQ(Logged("campaign_day0"), 0);
    EXPECT_EQ(Attributed("campaign_session_1"), 1);
    EXPECT_EQ(KZ_GameData::userSession(), 2);
    EXPECT_EQ(KZ_GameData::userActiveDay(), 1);
    // The manager keeps the counters as they were before this start.
    EXPECT_EQ(Manager().userSession, 1);
    EXPECT_EQ(Manager().userActiveDay, 0);
}

TEST_F(BootDaily, ResetRefillsSpinsAfterOneSecondAndShowsSignInAfterOneAndAHalf) {
    // The sign-in popup of its own screens; a plain view stands in for it here.
    ds::Resources::RegisterPrefab("Popups/PopupDailyReward",
                                  [] { return std::make_unique<ds::View>("PopupDailyReward"); });
    Boot();
    Run(0.3);
    // Nine tickets tell a refill that replaces the balance from one that adds to it.
    KZ_GameData::SetSpinTicket(9);
    KZ_GameData::SetQuestCountSpin(2);
    Manager().StartGame();
    EXPECT_EQ(KZ_GameData::questCountSpin(), 0) << "quest counters are cleared at once";
    const std::string daily = "UserDataManager/MainPopupController/PopupCacheDaily";
    // The steps straddle both delays, counted from StartGame: 0.95 s and 1.05 s around the refill
    // at 1 s, then 1.45 s and 1.55 s around the popup at 1.5 s.
    Run(0.95);
    EXPECT_EQ(KZ_GameData::spinTicket(), 9);
    Run(0.1);
    int freeSpin = KZ_GameService::instance->configController()->configValues.daily_freeSpin;
    EXPECT_EQ(KZ_GameData::spinTicket(), freeSpin) << "replaced, not added";
    Run(0.4);
    EXPECT_FALSE(Shown(daily));
    Run(0.1);
    EXPECT_TRUE(Shown(daily));
    ds::Resources::ClearAll();
}

TEST_F(BootDaily, ActiveDaysLogTheirCampaignDays) {
    Boot();
    struct Case {
        int day;
        bool campaign;
    } cases[] = {{0, false}, {1, true},  {2, false}, {6, false}, {7, true},
                 {14, true}, {21, true}, {28, true}, {35, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        KZ_GameData::SetUserActiveDay(c.day);
        // Both records are emptied for each case, so the counts below belong to this day alone.
        analytics->events.clear();
        attribution->events.clear();
        // Called directly, the reset runs without a new start. From day 7 it sends user_active
        // with 7 and campaign_day7 to both services, then stores 8; from day 6 it sends no
        // campaign event and stores 7.
        Manager().ResetDaily();
        EXPECT_EQ(IntParam("user_active", "day"), c.day);
        EXPECT_EQ(KZ_GameData::userActiveDay(), c.day + 1);
        std::string name = "campaign_day" + std::to_string(c.day);
        EXPECT_EQ(Logged(name), c.campaign ? 1 : 0);
        EXPECT_EQ(Attributed(name), c.campaign ? 1 : 0);
    }
}

TEST_F(BootDaily, TheFirstFiveSessionsAreCountedAndReported) {
    Boot();
    struct Case {
        int session;
        bool counted;
    } cases[] = {{1, true}, {5, true}, {6, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        KZ_GameData::SetUserSession(c.session);
        attribution->events.clear();
        // Session 5 is still reported and becomes 6. From 6 on nothing is sent and the number
        // stays, so the counter itself stops the reports.
        Manager().CheckDailyReward();
        EXPECT_EQ(Attributed("campaign_session_" + std::to_string(c.session)), c.counted ? 1 : 0);
        EXPECT_EQ(KZ_GameData::userSession(), c.counted ? c.session + 1 : c.session);
    }
    // A failing attribution service does not stop the count.
    attribution->throwOnSend = true;
    KZ_GameData::SetUserSession(3);
    Manager().CheckDailyReward();
    EXPECT_EQ(KZ_GameData::userSession(), 4);
}

TEST_F(BootDaily, EveryStartOfADayWithoutSignInResetsAgain) {
    Boot();
    // A login quest count does not mark the day as signed in: the first pass below still resets.
    // The stored sign-in date is what counts.
    KZ_GameData::SetQuestCountLogin(1);
    for (int i = 0; i < 3; ++i) {
        // Set again on each pass, so that a zero proves a reset by this very start.
        KZ_GameData::SetQuestCountPhoto(1);
        Manager().StartGame();
        EXPECT_EQ(KZ_GameData::questCountPhoto(), 0);
        Run(0.1);
    }
    // The active day counts resets, not calendar days: three starts on the same date raise it from
    // 0 to 3.
    EXPECT_EQ(KZ_GameData::userActiveDay(), 3);
    EXPECT_EQ(Logged("user_active"), 3);

    // Once the sign-in wrote today's date, a start resets nothing but still counts the session.
    KZ_GameData::SetDateSignin(KZ_Utilities::GetTodayString());
    KZ_GameData::SetQuestCountPhoto(1);
    int session = KZ_GameData::userSession();
    Manager().StartGame();
    EXPECT_EQ(KZ_GameData::questCountPhoto(), 1);
    EXPECT_EQ(KZ_GameData::userActiveDay(), 3);
    // This is the fourth start, so the session goes from 4 to 5, still within the five that are
    // counted.
    EXPECT_EQ(KZ_GameData::userSession(), session + 1);
}

TEST_F(BootDaily, ResetMarksTheItemQuestsDoneForAPlayerWhoBoughtEveryItem) {
    Boot();
    // The pass without the purchase comes first, because quests completed by the other pass could
    // otherwise carry over into it.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        KZ_GameData::SetIsUnlockedAllCharacterItems(all);
        Manager().ResetDaily();
        for (DailyTaskType t : {DailyTaskType::hair, DailyTaskType::dress, DailyTaskType::subface,
                                DailyTaskType::dailyDeal})
            EXPECT_EQ(KZ_GameData::IsQuestCompleted(t), all);
        // Signing in remains for the player to do, even with every item bought.
        EXPECT_FALSE(KZ_GameData::IsQuestCompleted(DailyTaskType::login));
    }
}

}  // namespace
