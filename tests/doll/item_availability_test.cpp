// Which item buttons are shown, pickable, badged and tagged: the rule by condition, lock state and
// the all-doll-items purchase, then the same read from the preference store, and the premium
// doll's reward unlock.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/KZ_GameData.h"
#include "doll/DollContent.h"
#include "doll/KZ_ItemAvailability.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using C = ItemConditionType;

struct Row {
    C condition;
    int state;
    bool allItems;
    KZ_ItemAvailability want;  // shown, available, lockBadge, newTag
};

const char* Name(C c) {
    return c == C::NONE ? "NONE" : c == C::AD ? "AD" : "BUY";
}

TEST(ItemAvailabilityTest, RuleByConditionStateAndPurchase) {
    const Row rows[] = {
        // Free items read no state: a stray "new" state shows no tag.
        {C::NONE, 0, false, {true, true, false, false}},
        {C::NONE, 2, true, {true, true, false, false}},
        // Video items: locked with a badge until a state above 0 or the purchase.
        {C::AD, 0, false, {true, false, true, false}},
        {C::AD, 0, true, {true, true, false, false}},  // bought: pickable, yet never "new"
        {C::AD, 1, false, {true, true, false, false}},
        {C::AD, 2, false, {true, true, false, true}},
        {C::AD, 2, true, {true, true, false, true}},
        {C::AD, -3, false, {true, false, true, false}},  // nonsense states count as locked
        // Reward-only items: hidden until owned, whatever was bought.
        {C::BUY, 0, false, {false, false, false, false}},
        {C::BUY, 0, true, {false, false, false, false}},
        {C::BUY, 1, true, {true, true, false, false}},
        {C::BUY, 2, false, {true, true, false, true}},
    };
    for (const Row& r : rows) {
        KZ_ItemAvailability got = KZ_ItemAvailability::Evaluate(r.condition, r.state, r.allItems);
        EXPECT_EQ(got, r.want) << Name(r.condition) << " state " << r.state << " all " << r.allItems
                               << ": got shown " << got.shown << " available " << got.available
                               << " badge " << got.lockBadge << " new " << got.newTag;
    }
}

class StoredAvailabilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("doll-prefs-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
    }
    void TearDown() override {
        KZ_GameData::ResetHooks();
        ds::PrefsStore::ResetDefault();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(StoredAvailabilityTest, ReadsTheItemsOwnStateAndThePurchaseFlag) {
    // Category 1 item 12 and category 11 item 2 must not be confused with each other.
    KZ_GameData::SetCharacterItemUnlockState(1, 12, KZ_Const::ITEM_NEW_STATE_ID);
    EXPECT_TRUE(KZ_ItemAvailability::Read(C::AD, 1, 12).newTag);
    EXPECT_FALSE(KZ_ItemAvailability::Read(C::AD, 11, 2).available);
    EXPECT_FALSE(KZ_ItemAvailability::Read(C::BUY, 11, 2).shown);

    KZ_GameData::SetIsUnlockedAllCharacterItems(true);
    EXPECT_EQ(KZ_ItemAvailability::Read(C::AD, 11, 2),
              (KZ_ItemAvailability{true, true, false, false}));
    EXPECT_FALSE(KZ_ItemAvailability::Read(C::BUY, 11, 2).shown);
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(11, 2), 0);  // reading never writes
}

TEST_F(StoredAvailabilityTest, PremiumDollUnlocksItsRewardItemsOneByOne) {
    std::string err;
    ASSERT_TRUE(DollContent::Load(&err)) << err;
    const KZ_PremiumCharacterScriptable& doll = DollContent::Get()->premiumCharacters.at(0);
    ASSERT_GE(doll.rewardItems.size(), 2u);
    std::vector<KZ_ItemInfoData> listed;
    KZ_GameData::hooks().addUnlockedItemData = [&](int c, int i) { listed.push_back({c, i}); };

    const KZ_ItemInfoData first = doll.rewardItems[0], second = doll.rewardItems[1];
    doll.UnlockItem(1);
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(second.decoreId, second.itemId),
              KZ_Const::ITEM_NEW_STATE_ID);
    EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(first.decoreId, first.itemId), 0);
    EXPECT_EQ(listed, std::vector<KZ_ItemInfoData>{second});
    // The item it unlocked is now available wherever it is offered.
    ItemConditionType cond = DollContent::Get()->UnlockCondition(second.decoreId, second.itemId);
    EXPECT_TRUE(KZ_ItemAvailability::Read(cond, second.decoreId, second.itemId).available);

    doll.UnlockItem(static_cast<int>(doll.rewardItems.size()));  // past the end: refused
    doll.UnlockItem(-1);
    EXPECT_EQ(listed.size(), 1u);
}

}  // namespace
