// The templates of the daily screens, registered under the main popup controller's names:
// "Popups/PopupDailyQuest" (the quests tab and popup) and its "Popups/tablet_PopupDailyQuest"
// layout, "Popups/PopupDailyReward" (the seven-day sign-in) and "Popups/PopupSpin" (the wheel).
// Which quests are offered, the weeks' dolls and the wheel's item lists are chosen here.
#pragma once
#include <vector>

#include "doll/KZ_LockedItemScriptable.h"
#include "doll/KZ_PremiumCharacterScriptable.h"

class DollContent;

class DailyPrefabs {
  public:
    // Registers the four templates (again: replaces them). Needs the doll content for the
    // sign-in dolls, the reward items and the wheel's lists; without it the screens still open
    // with coin rewards only.
    static void RegisterPrefabs();

    // The premium dolls of the sign-in weeks in week order: the dolls only the sign-in gives
    // first (not in the wardrobe), then the wardrobe's dolls.
    static std::vector<KZ_PremiumCharacterScriptable> SigninWeeks(const DollContent& content);
    // The premium dolls' reward items of the given categories, in doll order, each once: the
    // wheel's item lists.
    static KZ_LockedItemScriptable PremiumItemsOf(const DollContent& content,
                                                  std::initializer_list<int> categories);
};
