// The seven-day sign-in: one claim per calendar day, the week's doll item by item, the whole doll
// on the seventh day, skipped days, the login quest, and a clock moved backwards.
#include <gtest/gtest.h>

#include "daily/KZ_DailyRewardItem.h"
#include "daily/KZ_PopupDailyReward.h"
#include "daily_fixture.h"
#include "platform/core/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using daily_test::At;
using daily_test::DailyFixture;

class Signin : public DailyFixture {
  protected:
    KZ_PopupDailyReward* Show() {
        if (!root) {
            root = Open("PopupDailyReward");
            if (!root) return nullptr;
        } else {
            root->SetActive(false);
            root->SetActive(true);
        }
        return root->GetComponent<KZ_PopupDailyReward>();
    }
    // Opens the popup on day `day` of December 2026 and claims; false when the claim was refused.
    bool ClaimOn(int day) {
        now = At(2026, 12, day, 9, 30);
        KZ_PopupDailyReward* p = Show();
        if (!p || !p->buttonSign->interactable()) return false;
        int before = KZ_GameData::daySignin();
        p->OnSignInTapped();
        return KZ_GameData::daySignin() == before + 1;
    }
    ds::View* root = nullptr;
};

TEST_F(Signin, OneClaimPerDayAndTheNextDayTakesTheNextSlot) {
    KZ_PopupDailyReward* p = Show();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->dailyRewardItems.size(), 7u);
    ASSERT_NE(p->premiumCharacter, nullptr);
    const KZ_PremiumCharacterScriptable doll = *p->premiumCharacter;
    EXPECT_EQ(p->textSkinName->text(), doll.skinName);
    EXPECT_EQ(p->textCountDay->text(), "Sign-in within 7 days (0/7)");
    EXPECT_EQ(p->dailyRewardItems[0]->state, DailyRewardItemState::current);

    ASSERT_TRUE(ClaimOn(1));
    const KZ_ItemInfoData& item0 = doll.rewardItems[0];
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(item0.decoreId, item0.itemId));
    EXPECT_EQ(receivedItems.size(), 1u);
    EXPECT_EQ(KZ_GameData::questCountLogin(), 1);
    EXPECT_EQ(events.back(), "popup_daily_signin_tapped day_signin=0");

    // Reopened the same day: the button is off and day 1 reads claimed.
    p = Show();
    EXPECT_FALSE(p->buttonSign->interactable());
    EXPECT_EQ(p->dailyRewardItems[0]->state, DailyRewardItemState::claimed);
    EXPECT_TRUE(p->dailyRewardItems[0]->objClaim->activeSelf());
    EXPECT_EQ(p->dailyRewardItems[1]->state, DailyRewardItemState::current);
    EXPECT_EQ(p->textCountDay->text(), "Sign-in within 7 days (1/7)");
    p->OnSignInTapped();  // refused
    p->OnItemSign(1);
    EXPECT_EQ(KZ_GameData::daySignin(), 1);

    // The next day, then a skipped day: each claim takes the next slot.
    EXPECT_TRUE(ClaimOn(2));
    EXPECT_TRUE(ClaimOn(5));
    EXPECT_EQ(KZ_GameData::daySignin(), 3);
    const KZ_ItemInfoData& item2 = doll.rewardItems[2];
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(item2.decoreId, item2.itemId));
    // A tap on today's slot claims too; another slot does nothing.
    now = At(2026, 12, 6, 9, 0);
    p = Show();
    p->OnItemSign(5);
    EXPECT_EQ(KZ_GameData::daySignin(), 3);
    p->OnItemSign(3);
    EXPECT_EQ(KZ_GameData::daySignin(), 4);
}

TEST_F(Signin, TheSeventhDayUnlocksTheWholeDollAndTheNextWeekHasTheNextDoll) {
    KZ_PopupDailyReward* p = Show();
    std::vector<KZ_PremiumCharacterScriptable> weeks = p->premiumCharacters;
    ASSERT_GE(weeks.size(), 2u);
    for (int d = 1; d <= 6; ++d) ASSERT_TRUE(ClaimOn(d));
    EXPECT_FALSE(KZ_GameData::isGotNewSkin());
    ASSERT_TRUE(ClaimOn(7));  // p = 6
    EXPECT_TRUE(KZ_GameData::isGotNewSkin());
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(weeks[0].characterId), 3);
    for (const auto& it : weeks[0].rewardItems)
        EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(it.decoreId, it.itemId));

    p = Show();
    now = At(2026, 12, 8);
    p = Show();
    EXPECT_EQ(p->premiumCharacter->characterId, weeks[1].characterId);
    EXPECT_EQ(p->textSkinName->text(), weeks[1].skinName);
    // Day 6 of the second week (p = 12) pays that day only; day 7 (p = 13) the whole doll.
    KZ_GameData::SetIsGotNewSkin(false);
    for (int d = 8; d <= 13; ++d) ASSERT_TRUE(ClaimOn(d));
    EXPECT_EQ(KZ_GameData::daySignin(), 13);
    EXPECT_FALSE(KZ_GameData::isGotNewSkin());
    ASSERT_TRUE(ClaimOn(14));
    EXPECT_TRUE(KZ_GameData::isGotNewSkin());
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(weeks[1].characterId), 3);
}

TEST_F(Signin, DaysWithoutAnItemPayCoins) {
    KZ_PopupDailyReward* p = Show();
    int items = static_cast<int>(p->premiumCharacter->rewardItems.size());
    ASSERT_LT(items, 6);
    for (int d = 1; d <= items + 1; ++d) ASSERT_TRUE(ClaimOn(d));
    EXPECT_EQ(paidCoins, std::vector<int>{KZ_PopupDailyReward::kCoinDayRewards[items]});
    EXPECT_EQ(p->dailyRewardItems[items + 1]->txtAmount->text(),
              std::to_string(KZ_PopupDailyReward::kCoinDayRewards[items + 1]));
}

TEST_F(Signin, AClockMovedBackwardsGrantsNothing) {
    ASSERT_TRUE(ClaimOn(20));
    EXPECT_FALSE(ClaimOn(19));  // back one day: a different date, still no claim
    EXPECT_FALSE(ClaimOn(3));
    EXPECT_FALSE(ClaimOn(20));
    EXPECT_EQ(KZ_GameData::daySignin(), 1);
    EXPECT_TRUE(ClaimOn(21));
    EXPECT_EQ(KZ_GameData::questCountLogin(), 1);  // capped at its needed count
}

TEST_F(Signin, AfterTheLastWeekEverySlotReadsClaimedAndAClaimStillCounts) {
    KZ_PopupDailyReward* p = Show();
    int weeks = static_cast<int>(p->premiumCharacters.size());
    KZ_GameData::SetDaySignin(weeks * 7);
    p = Show();
    EXPECT_EQ(p->premiumCharacter, nullptr);
    for (auto& slot : p->dailyRewardItems) EXPECT_EQ(slot->state, DailyRewardItemState::claimed);
    EXPECT_EQ(p->textCountDay->text(), "Sign-in within 7 days (7/7)");
    ASSERT_TRUE(ClaimOn(24));
    EXPECT_TRUE(receivedItems.empty());
    EXPECT_TRUE(paidCoins.empty());
    EXPECT_EQ(KZ_GameData::questCountLogin(), 1);
}

}  // namespace
