// What the battle screens reach outside their folder: sounds by index, analytics, ads and the user
// data manager. Each call is skipped (with nothing lost) while the service is not there, as in
// tests that build a battle screen alone.
#pragma once
#include <functional>
#include <string>

class KZ_AnalyticsEventManager;
class KZ_UserDataHub;

namespace BattleServices {
// Effect `index` of the sound manager's list.
void PlaySound(int index);
// The analytics logger, or null.
KZ_AnalyticsEventManager* Analytics();
// The live user data manager, or null.
KZ_UserDataHub* Data();
// An interstitial at `place`, as the ad pacing allows.
void ShowInter(const std::string& place);
// A rewarded video at `place`; `rewarded` runs only when it completed.
void ShowVideo(const std::string& place, std::function<void()> rewarded);
}  // namespace BattleServices
