// The preference side of the start-of-day logic: whether a reset is due, what the reset writes,
// and the day and session counters with their campaign thresholds. The user data manager runs
// these in its start sequence and does the logging, popups and timers around them.
#pragma once
#include <optional>

class KZ_DailyReset {
  public:
    // A reset is due when the last sign-in date is not today's string. Only the sign-in popup
    // writes that date, so every start on a day without a sign-in is due again.
    static bool IsDue();
    // Clears the day's quests: the full reward unclaimed, all eleven counters 0, every quest not
    // completed, except hair, dress, subface and daily deal, which a player who bought every doll
    // item cannot do and so are marked completed for them.
    static void ResetQuests();
    // The active-day count before this reset ("user_active" logs it); stores it + 1.
    static int AdvanceActiveDay();
    // Active days that get a campaign event: 1, 7, 14, 21, 28.
    static bool IsCampaignDay(int day);
    // This start's session number while it is 5 or less (stores it + 1); from 6 on nothing is
    // counted and the result is empty.
    static std::optional<int> AdvanceSession();
};
