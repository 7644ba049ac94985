// The daily deal's rules without a screen: renewal at the remote hour and across days, the
// record kept between runs (an unreadable one kept aside and replaced), candidates never owned
// and never shown twice, prices by tier, the fall-through of an exhausted tier, the refresh
// text, and paying by coins or by a video.
#include <gtest/gtest.h>

#include <ctime>

#include "StoreUiFixture.h"
#include "core/KZ_RecordStore.h"
#include "core/KZ_Utilities.h"
#include "doll/DollContent.h"
#include "store/KZ_ShopDailyDeal.h"
#include "store/KZ_StoreConfig.h"

using store_test::StoreUiFixture;

namespace {

std::time_t LocalTime(int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class DailyDealTest : public StoreUiFixture {
  protected:
    void SetUp() override {
        StoreUiFixture::SetUp();
        KZ_Utilities::Seed(7);
        SetClock(5, 5, 0);
    }
    void TearDown() override {
        KZ_Utilities::SetClockForTests(nullptr);
        StoreUiFixture::TearDown();
    }
    void SetClock(int day, int hour, int minute) {
        now_ = LocalTime(day, hour, minute);
        KZ_Utilities::SetClockForTests([this] { return now_; });
    }
    // A section as the store page makes it (a new store page: a new run of the section).
    KZ_ShopDailyDeal* NewSection() {
        ds::View* v = canvasView->CreateChild("Deal");
        auto* deal = v->AddComponent<KZ_ShopDailyDeal>();
        for (int t = 0; t < 4; ++t)
            for (int i = 0; i < 12; ++i) deal->rewardItems[t].push_back({7 + t, i});
        return deal;
    }
    std::string Stored() const {
        return ds::PrefsStore::Default().GetString(KZ_ShopDailyDeal::keynameLastDailyItem, "");
    }
    std::time_t now_ = 0;
};

}  // namespace

TEST_F(DailyDealTest, FirstVisitDrawsAtOnceAndTheNextRenewalWaitsForTheHourOfAnotherDay) {
    struct Step {
        int day, hour, minute;
        bool renews;
    } steps[] = {
        {5, 5, 0, true},    // the very first visit, before the hour
        {5, 7, 0, false},   // the same day at the hour: the stored day is today
        {6, 6, 59, false},  // the next day before the hour: yesterday's deal stays
        {6, 7, 0, true},    // at the hour
        {6, 23, 0, false},
        {9, 3, 0, true},  // days later, before the hour: the stored day is long gone... but
    };
    std::string last;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.day) + " " + std::to_string(s.hour));
        SetClock(s.day, s.hour, s.minute);
        KZ_ShopDailyDeal* deal = NewSection();
        std::string dayBefore = deal->GetLastDay();
        deal->CheckRefreshDaily();
        bool renewed = deal->GetLastDay() != dayBefore;
        if (s.day == 9) {
            // Before the hour a stored deal stays even days later; it renews at 07:00.
            EXPECT_FALSE(renewed);
            SetClock(9, 7, 30);
            deal = NewSection();
            deal->CheckRefreshDaily();
            renewed = deal->GetLastDay() == KZ_Utilities::GetTodayString();
        } else {
            EXPECT_EQ(renewed, s.renews);
        }
        if (s.renews) {
            EXPECT_NE(Stored(), last);
            last = Stored();
        } else {
            EXPECT_EQ(Stored(), last);
        }
    }
}

TEST_F(DailyDealTest, CandidatesAreNeverOwnedNeverRepeatedAndPricedByTheDrawnTier) {
    // Every tier-1 candidate is owned: its slots fall through to tier 2 but keep tier-1 prices.
    for (int i = 0; i < 12; ++i) KZ_GameData::SetCharacterItemUnlockState(8, i, 1);
    KZ_ShopDailyDeal* deal = NewSection();
    for (auto& slot : deal->config.dailydeal_percents) slot.item_percent = {0, 1, 0, 0};
    deal->config.dailydeal_coin_prices = {100, 200, 300, 400};
    deal->CheckRefreshDaily();
    std::vector<KZ_ItemInfoData> seen;
    for (int i = 0; i < 6; ++i) {
        KZ_ItemInfoData item = deal->dailyDealItemInfo.itemInfos[i];
        EXPECT_EQ(deal->dailyDealItemInfo.itemTypes[i], 1);
        EXPECT_EQ(item.decoreId, 9) << "from tier 2";
        EXPECT_EQ(KZ_GameData::GetCharacterItemUnlockState(item.decoreId, item.itemId), 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), item), 0) << "shown twice";
        seen.push_back(item);
        if (i > 0) EXPECT_EQ(deal->GetPrice(i), 200);
    }
    // A tier with nothing left below the last never reaches the last tier: sold out.
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 12; ++i) KZ_GameData::SetCharacterItemUnlockState(7 + t, i, 1);
    KZ_ShopDailyDeal* empty = NewSection();
    for (auto& slot : empty->config.dailydeal_percents) slot.item_percent = {1, 0, 0, 0};
    empty->RefreshDailyDeal();
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(empty->IsSlotAvailable(i));
}

TEST_F(DailyDealTest, SkinsAreNeverDrawnAndTheShippedCandidatesCanAllBeSold) {
    // A skin slot reads as sold out and could never be bought: the draw passes over skins.
    KZ_ShopDailyDeal* deal = NewSection();
    deal->rewardItems[3] = {{0, 6}, {0, 7}, {17, 1}};
    for (auto& slot : deal->config.dailydeal_percents) slot.item_percent = {0, 0, 0, 1};
    deal->RefreshDailyDeal();
    int sellable = 0;
    for (int i = 0; i < 6; ++i) {
        KZ_ItemInfoData item = deal->dailyDealItemInfo.itemInfos[i];
        EXPECT_TRUE(item.decoreId != 0 || item.itemId == 0) << "a skin in slot " << i;
        sellable += deal->IsSlotAvailable(i);
    }
    EXPECT_EQ(sellable, 1) << "the one wing, once";

    // The packaged candidates: real doll items that a player has to unlock, never a skin.
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();
    const DollContent* dolls = DollContent::GetOrLoad("test");
    ASSERT_TRUE(config && dolls);
    for (int t = 0; t < 4; ++t) {
        EXPECT_FALSE(config->rewardItems[t].empty()) << "tier " << t;
        for (KZ_ItemInfoData item : config->rewardItems[t]) {
            SCOPED_TRACE(std::to_string(t) + ": " + std::to_string(item.decoreId) + "/" +
                         std::to_string(item.itemId));
            EXPECT_NE(item.decoreId, 0);
            EXPECT_NE(dolls->UnlockCondition(item.decoreId, item.itemId), ItemConditionType::NONE)
                << "a free item sold for coins";
        }
    }
}

TEST_F(DailyDealTest, RefreshTextCountsToTheNextHour) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {{6, 30, "00h30m"}, {0, 0, "07h00m"}, {7, 0, "00h00m"}, {7, 1, "23h59m"}};
    for (const Case& c : cases) {
        int m = KZ_ShopDailyDeal::MinutesToReset(7, c.hour, c.minute);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02dh%02dm", m / 60, m % 60);
        EXPECT_STREQ(buf, c.text) << c.hour << ":" << c.minute;
    }
    EXPECT_EQ(KZ_ShopDailyDeal::ShownTierName("Lengendary"), "Legendary");
    EXPECT_EQ(KZ_ShopDailyDeal::ShownTierName("Epic"), "Epic");
}

TEST_F(DailyDealTest, AnUnreadableRecordIsKeptAsideAndAFreshDealDrawn) {
    for (const char* bad : {"{oops", R"({"itemInfos": [], "itemTypes": []})",
                            R"({"itemInfos": [1,2,3,4,5,6], "itemTypes": [0,0,0,0,0,9]})"}) {
        SCOPED_TRACE(bad);
        ds::PrefsStore::Default().SetString(KZ_ShopDailyDeal::keynameLastDailyItem, bad);
        ds::PrefsStore::Default().SetString(KZ_ShopDailyDeal::keynameLastDayResetDaily,
                                            KZ_Utilities::GetTodayString());
        KZ_ShopDailyDeal* deal = NewSection();
        deal->CheckRefreshDaily();
        DailyDealItemInfo back;
        EXPECT_TRUE(DailyDealItemInfo::FromJson(Stored(), back));
        EXPECT_TRUE(deal->IsSlotAvailable(1));
        bool kept = false;
        for (int n = 1; n <= 4; ++n)
            kept = kept ||
                   ds::PrefsStore::Default().GetString(
                       KZ_RecordStore::UnreadableKey(KZ_ShopDailyDeal::keynameLastDailyItem, n),
                       "") == bad;
        EXPECT_TRUE(kept);
    }
    // The first unreadable text is kept as it was.
    EXPECT_EQ(ds::PrefsStore::Default().GetString(
                  std::string(KZ_ShopDailyDeal::keynameLastDailyItem) + "_unreadable", ""),
              "{oops");
}

TEST_F(DailyDealTest, BuyingWithCoinsOrAVideoUnlocksAndSellsOutTheSlot) {
    KZ_ShopDailyDeal* deal = NewSection();
    deal->CheckRefreshDaily();
    ASSERT_TRUE(deal->IsSlotAvailable(0) && deal->IsSlotAvailable(2));
    KZ_ItemInfoData paid = deal->dailyDealItemInfo.itemInfos[2];
    int price = deal->GetPrice(2);

    // Not enough coins: nothing is taken.
    KZ_GameData::SetCoin(price - 1);
    deal->OnBuyTapped(2);
    EXPECT_EQ(KZ_GameData::coin(), price - 1);
    EXPECT_TRUE(deal->IsSlotAvailable(2));

    KZ_GameData::SetCoin(price);
    deal->OnBuyTapped(2);
    deal->OnBuyTapped(2);  // a second tap on the sold-out slot does nothing
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(paid.decoreId, paid.itemId));
    EXPECT_FALSE(deal->IsSlotAvailable(2));
    EXPECT_EQ(KZ_GameData::questCountDailyDeal(), 1);

    // The video slot pays only a watched video.
    KZ_ItemInfoData free = deal->dailyDealItemInfo.itemInfos[0];
    watch = false;
    deal->OnBuyTapped(0);
    EXPECT_TRUE(deal->IsSlotAvailable(0));
    watch = true;
    deal->OnBuyTapped(0);
    EXPECT_EQ(videos.back(), "dailydeal_ad_item");
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(free.decoreId, free.itemId));
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_EQ(env_.Count("ad_rewarded_dailydeal"), 1);

    // Sold out survives a new run of the section the same day.
    KZ_ShopDailyDeal* again = NewSection();
    again->CheckRefreshDaily();
    again->LoadDailyItems();
    EXPECT_FALSE(again->IsSlotAvailable(0));
    EXPECT_FALSE(again->IsSlotAvailable(2));
}
