// When the game asks for a rating by itself: right after a happy moment (a battle won), on the
// next calm screen, once the player has played "first_time_show_rate_level" battles. A rating
// sent ends the asking for good; "Not now" waits a few more battles, and the game asks at most
// a few times in all and once per run.
#pragma once
#include <functional>

class KZ_RatePrompt {
  public:
    static constexpr const char* keyRateDone = "keyRateDone";
    static constexpr const char* keyRateAskCount = "keyRateAskCount";
    static constexpr const char* keyRateNextLevel = "keyRateNextLevel";
    static constexpr int kLevelsBetweenAsks = 3;
    static constexpr int kMaxAsks = 3;
    static constexpr int kDefaultFirstShowLevel = 2;

    // The remote "first_time_show_rate_level"; filled by the service hub.
    static std::function<int()>& firstShowLevel();
    // Opens the rating popup; filled by the hub (the shared popups).
    static std::function<void()>& showPopup();

    // A moment the player enjoyed: the next AskIfDue may ask.
    static void NoteHappyMoment();
    // Whether the game would ask now at `level` (battles played).
    static bool IsDue(int level);
    // Opens the rating popup when due, and books the next time. True when it asked.
    static bool AskIfDue(int level);
    // The player sent a rating: never ask again.
    static void OnRated();
    // Forgets the run's state (a new run; tests).
    static void ResetRun();
};
