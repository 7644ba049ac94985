// The seven-day sign-in popup. Each week of sign-ins belongs to one premium doll, shown large on
// the popup: its seven day slots pay the doll's items one per day (days the doll has no item for
// pay coins), and the seventh day also unlocks the whole doll. One claim per calendar day; days
// skipped do not break the week, the next claim takes the next slot. After the last doll's week
// every slot shows claimed and a claim still counts the day and the login quest.
//
// A clock moved backwards grants nothing: a claim is refused until the calendar is past the day
// of the last claim (the ordered day number stored beside the sign-in date).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class Text;
struct Sprite;
}  // namespace ds
class KZ_CharacterImage;
class KZ_DailyRewardItem;

class KZ_PopupDailyReward : public ds::ComponentT<KZ_PopupDailyReward> {
  public:
    static constexpr int kDays = 7;
    static constexpr int kCountTextIndex = 44;
    static constexpr const char* DEFAILT_TEXT_SIGNIN = "Sign-in within 7 days";
    // Coins of a day slot for which the week's doll has no item, by day.
    static constexpr std::array<int, kDays> kCoinDayRewards{100, 150, 200, 250, 300, 400, 500};
    // Picture of a coin day and of the seventh day's whole-doll prize.
    static constexpr const char* kCoinDaySprite = "ui/daily/coin_pile";
    static constexpr const char* kDollDaySprite = "ui/daily/gift";

    // ---- set in the scene ---------------------------------------------------------------------
    std::vector<ds::Ref<KZ_DailyRewardItem>> dailyRewardItems;     // the 7 slots in day order
    std::vector<KZ_PremiumCharacterScriptable> premiumCharacters;  // the doll of each week
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<ds::Text> textCountDay, textSkinName;
    ds::Ref<ds::Button> buttonSign;
    std::string formatStringSigninDayCount = " ({0}/7)";

    // ---- state --------------------------------------------------------------------------------
    const KZ_PremiumCharacterScriptable* premiumCharacter = nullptr;  // this week's doll
    const ds::Sprite* currentItemSprite = nullptr;                    // today's reward item picture
    int selectedRewardIndex = 0;                                      // today's slot

    // Whether a claim is allowed now: today's string differs from the last claim's and the
    // calendar is not before the last claim's day. One or two store reads.
    static bool CanClaimToday();
    // The week and slot of `daySignin`.
    static int WeekOf(int daySignin) { return daySignin / kDays; }
    static int DayOf(int daySignin) { return daySignin % kDays; }

    // The claim button on exactly when CanClaimToday.
    void CheckSignin();
    // The week's doll, the slots and the progress line from the stored day count.
    void UpdateView();
    // "Sign-in within 7 days (c/7)".
    void UpdateCountDayText(int countDay);
    // The claim: stores the day first, then pays (see the class comment), raises the login
    // quest, logs and hides.
    void OnSignInTapped();
    // A tap on slot `itemIndex` claims when it is today's slot and a claim is allowed.
    void OnItemSign(int itemIndex);
    void SetInteractableSignButton(bool isEnabled);
    // Unlocks every reward item of the doll, then saves the item record.
    void UnlockAllRewards(const KZ_PremiumCharacterScriptable& character);

    void OnEnable() override;

  private:
    void Hide();
};
