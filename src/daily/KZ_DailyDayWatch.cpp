/*
 * Compares today's day number with the last one seen, held in a function-local static shared by
 * all callers, and starts the new day's reset and sign-in popup when they differ.
 */
#include "daily/KZ_DailyDayWatch.h"

#include "core/KZ_DailyReset.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"

namespace {
int& LastDay() {
    static int day = 0;
    return day;
}
}  // namespace

bool KZ_DailyDayWatch::CheckNow() {
    int today = KZ_Utilities::GetTodayNumber();
    int& last = LastDay();
    if (last == 0 || last == today) {
        last = today;
        return false;
    }
    // Stored before the checks below, so a date change is considered once: a later call that day
    // returns false at the top.
    last = today;
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!data || !data->isGameStarted || !KZ_DailyReset::IsDue()) return false;
    ds::Log::Info("daily: a new day ({}) began while the game ran", today);
    data->ResetDaily();
    data->ShowPopupDailyIn(kSigninPopupDelay);
    return true;
}

void KZ_DailyDayWatch::Forget() {
    LastDay() = 0;
}

void KZ_DailyDayWatch::Awake() {
    Forget();
}

void KZ_DailyDayWatch::Start() {
    CheckNow();
    InvokeRepeating("CheckNow", kCheckEvery, kCheckEvery, [] { CheckNow(); });
}

void KZ_DailyDayWatch::OnApplicationPause(bool paused) {
    if (!paused) CheckNow();
}
