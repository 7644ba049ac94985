/*
 * Works on preferences reached through KZ_GameData and keeps no state of its own. The two Advance
 * methods return the value from before their increment, so a second call in the same start counts
 * twice.
 */
#include "core/KZ_DailyReset.h"

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"

bool KZ_DailyReset::IsDue() {
    // This tests for difference, not order, so a stored date later than today is due as well.
    return KZ_GameData::dateSignin() != KZ_Utilities::GetTodayString();
}

void KZ_DailyReset::ResetQuests() {
    bool all = KZ_GameData::isUnlockedAllCharacterItems();
    KZ_GameData::SetClaimedDailyQuestFullReward(false);
    for (int i = 0; i < kDailyTaskTypeCount; ++i) {
        KZ_GameData::SetQuestCount(static_cast<DailyTaskType>(i), 0);
    }
    // This list of seven and the next of four cover the eleven types; a new type must join one of
    // them, as only the counters are reset by number.
    for (DailyTaskType type :
         {DailyTaskType::login, DailyTaskType::addDoll, DailyTaskType::ads, DailyTaskType::share,
          DailyTaskType::spin, DailyTaskType::photo, DailyTaskType::wardrobe}) {
        KZ_GameData::SetQuestCompleted(type, false);
    }
    for (DailyTaskType type : {DailyTaskType::hair, DailyTaskType::dress, DailyTaskType::subface,
                               DailyTaskType::dailyDeal}) {
        KZ_GameData::SetQuestCompleted(type, all);
    }
}

int KZ_DailyReset::AdvanceActiveDay() {
    int day = KZ_GameData::userActiveDay();
    KZ_GameData::SetUserActiveDay(day + 1);
    return day;
}

bool KZ_DailyReset::IsCampaignDay(int day) {
    // Day 1 needs its own test since it is no multiple of 7; 35 is one but exceeds 28.
    return day == 1 || (day >= 2 && day <= 28 && day % 7 == 0);
}

std::optional<int> KZ_DailyReset::AdvanceSession() {
    int session = KZ_GameData::userSession();
    // A stored 5 is returned and becomes 6; later starts stop here and leave it at 6.
    if (session > 5) return std::nullopt;
    KZ_GameData::SetUserSession(session + 1);
    return session;
}
