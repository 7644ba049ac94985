// The preference side of the start of a day: when a reset is due, what it clears, and the day
// and session counters with their campaign thresholds.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "CoreTestSupport.h"
#include "core/KZ_DailyReset.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"

namespace {

using G = KZ_GameData;

void FinishEveryQuest() {
    for (int i = 0; i < kDailyTaskTypeCount; ++i) {
        auto type = static_cast<DailyTaskType>(i);
        G::SetQuestCount(type, G::QuestCompleteCount(type));
        G::SetQuestCompleted(type, true);
    }
    G::SetClaimedDailyQuestFullReward(true);
}

TEST(DailyReset, ClearsTheQuests) {
    for (bool boughtEveryItem : {false, true}) {
        core_test::TempPrefs prefs;
        G::SetIsUnlockedAllCharacterItems(boughtEveryItem);
        FinishEveryQuest();
        KZ_DailyReset::ResetQuests();
        EXPECT_FALSE(G::claimedDailyQuestFullReward());
        for (int i = 0; i < kDailyTaskTypeCount; ++i) {
            auto type = static_cast<DailyTaskType>(i);
            EXPECT_EQ(G::GetQuestCount(type), 0) << DailyTaskTypeName(type);
            // Hair, dress, subface and daily deal cannot be done once every item is owned.
            bool itemQuest = type == DailyTaskType::hair || type == DailyTaskType::dress ||
                             type == DailyTaskType::subface || type == DailyTaskType::dailyDeal;
            EXPECT_EQ(G::IsQuestCompleted(type), itemQuest && boughtEveryItem)
                << DailyTaskTypeName(type) << " bought all: " << boughtEveryItem;
        }
    }
}

TEST(DailyReset, DueWhenTheLastSignInWasAnotherDay) {
    core_test::TempPrefs prefs;
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 9;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_isdst = -1;
    std::time_t now = std::mktime(&t);
    KZ_Utilities::SetClockForTests([&] { return now; });
    EXPECT_TRUE(KZ_DailyReset::IsDue()) << "a fresh install has never signed in";
    G::SetDateSignin(KZ_Utilities::GetTodayString());
    EXPECT_FALSE(KZ_DailyReset::IsDue());
    now += 60;  // past midnight
    EXPECT_TRUE(KZ_DailyReset::IsDue());
    KZ_Utilities::SetClockForTests(nullptr);
}

TEST(DailyReset, DayAndSessionCounters) {
    core_test::TempPrefs prefs;
    // Three starts on one day without a sign-in advance the active day three times.
    EXPECT_EQ(KZ_DailyReset::AdvanceActiveDay(), 0);
    EXPECT_EQ(KZ_DailyReset::AdvanceActiveDay(), 1);
    EXPECT_EQ(KZ_DailyReset::AdvanceActiveDay(), 2);
    EXPECT_EQ(G::userActiveDay(), 3);

    std::vector<int> campaignDays;
    for (int d = 0; d <= 40; ++d)
        if (KZ_DailyReset::IsCampaignDay(d)) campaignDays.push_back(d);
    EXPECT_EQ(campaignDays, (std::vector<int>{1, 7, 14, 21, 28}));

    std::vector<int> sessions;
    for (int start = 0; start < 8; ++start) {
        if (auto n = KZ_DailyReset::AdvanceSession()) sessions.push_back(*n);
    }
    EXPECT_EQ(sessions, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(G::userSession(), 6) << "counting stops at 6";
}

}  // namespace
