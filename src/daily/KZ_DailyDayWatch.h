// Lets a new day begin while the game runs. The start sequence does the daily check once; a
// player who keeps the game open past midnight (or comes back to it from the background the next
// morning) gets the same: the quests cleared, the free spins refilled and the sign-in popup 1.5 s
// later. Checks when the app resumes, when a daily popup opens and every kCheckEvery seconds.
// Lives beside the user data manager for the whole run.
#pragma once
#include "platform/core/Component.h"

class KZ_DailyDayWatch : public ds::ComponentT<KZ_DailyDayWatch> {
  public:
    static constexpr float kCheckEvery = 20.0f;
    static constexpr float kSigninPopupDelay = 1.5f;

    // Starts a new day when today's date differs from the day this run last saw and the daily
    // check is due (no sign-in today); true when it did. The first call of a run only remembers
    // the day (the start sequence ran its own check). One clock read; more only on a new day.
    static bool CheckNow();
    // Forgets the remembered day (a new run, tests).
    static void Forget();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
};
