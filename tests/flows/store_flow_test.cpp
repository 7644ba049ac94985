// The store as a new player meets it, through the desktop store sandbox: the store tab, a coin
// pack bought through the purchase sheet after the parental gate, one cancelled, the no-ads
// offer taking the banner away at once, a daily-deal item bought and sold out, and a restore in
// a fresh copy of the data folder bringing the offer back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_GameData.h"
#include "core/KZ_ServiceData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/View.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "store/KZ_ParentalGate.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_PurchaseLedger.h"
#include "store/KZ_ShopDailyDeal.h"
#include "store/KZ_StoreGrants.h"
#include "store/KZ_StoreSections.h"
#include "store/StorePurchases.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kStore = "Canvas/PopupHolder/PopupStore";
constexpr const char* kSheet = "SandboxPurchaseSheet/Sheet";
constexpr const char* kGate = "UserDataManager/MainPopupController/ParentalGate";
const std::string kShots = DS_TEST_BINARY_DIR "/store_flow_";

ds::View* Find(const std::string& path) {
    return ds::app::ScriptDriver::FindView(path);
}
template <class T>
T* Component(const std::string& path) {
    ds::View* v = Find(path);
    return v ? v->GetComponent<T>() : nullptr;
}

std::string PathOf(ds::View* v) {
    std::string path;
    for (; v; v = v->parent()) path = v->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Closes the coin-reward or received-item popup with its button, if it is up.
void Collect(ds::test::GameHarness& game, ds::View* popup, const std::string& button) {
    if (!popup || !popup->activeInHierarchy()) return;
    game.Wait(0.4);
    ASSERT_TRUE(game.Tap(PathOf(popup) + "/Panel/Body/" + button));
    game.Wait(0.4);
}

void OpenStore(ds::test::GameHarness& game) {
    ASSERT_TRUE(game.AcceptConsent());
    ASSERT_TRUE(game.WaitScene(6, 10));
    game.CloseDailySignin();
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 3));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    ASSERT_TRUE(game.Tap("Canvas/UIContainer/TabBar/Tab_0"));
    ASSERT_TRUE(game.WaitActive(kStore, 3));
    game.Wait(1);
}

// Answers the parental gate rightly, then taps `button` ("BuyButton" / "CancelButton") on the
// purchase sheet and lets the store answer.
void PassGateAndAnswerSheet(ds::test::GameHarness& game, const std::string& button,
                            const std::string& shot = "") {
    auto* g = Component<KZ_ParentalGate>(kGate);
    ASSERT_NE(g, nullptr) << "no parental gate before the store's sheet";
    std::string gate = kGate;
    ASSERT_TRUE(game.WaitActive(gate + "/Panel/Body/Answer_0", 2));
    game.Wait(0.4);
    if (!shot.empty()) game.Shot(kShots + shot + "_gate.png");
    ASSERT_TRUE(game.Tap(gate + "/Panel/Body/Answer_" + std::to_string(g->correctIndex())));
    ASSERT_TRUE(game.WaitActive(std::string(kSheet) + "/BuyButton", 2));
    if (!shot.empty()) game.Shot(kShots + shot + "_sheet.png");
    ASSERT_TRUE(game.Tap(std::string(kSheet) + "/" + button));
    game.Wait(1.2);
    EXPECT_EQ(Find("SandboxPurchaseSheet"), nullptr) << "the sheet closes once the store answered";
}

}  // namespace

TEST(StoreFlow, BuyCancelNoAdsDailyDealAndRestoreInACopiedFolder) {
    std::filesystem::path copy = ds::test::MakeTempDir("ds-store-copy");
    {
        ds::test::GameHarness game(
            {"--ads", "fill=1,latency=0.2,countdown=0.5", "--store", "latency=0.5"});
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_NO_FATAL_FAILURE(OpenStore(game));
        game.Shot(kShots + "page.png");
        auto* coins = Component<KZ_ShopCoinPack>(std::string(kStore) +
                                                 "/Page/Scroll/Viewport/Content/CoinPacks");
        auto* offers =
            Component<KZ_ShopOffer>(std::string(kStore) + "/Page/Scroll/Viewport/Content/Offers");
        ASSERT_TRUE(coins && offers);

        // A coin pack: gate, sheet, Buy.
        coins->OnBuyCoinPack(1);
        ASSERT_NO_FATAL_FAILURE(PassGateAndAnswerSheet(game, "BuyButton", "coins"));
        EXPECT_EQ(KZ_GameData::coin(), 2500);
        KZ_UserDataManager* data = KZ_UserDataManager::instance;
        ASSERT_NE(data, nullptr);
        game.Shot(kShots + "coins_reward.png");
        ASSERT_NO_FATAL_FAILURE(Collect(game, data->objPopupCoinReward.get(), "CollectButton"));
        // One more, cancelled on the sheet: nothing.
        coins->OnBuyCoinPack(0);
        ASSERT_NO_FATAL_FAILURE(PassGateAndAnswerSheet(game, "CancelButton"));
        EXPECT_EQ(KZ_GameData::coin(), 2500);

        // The no-ads offer: the banner goes at once.
        ASSERT_TRUE(game.WaitActive("SandboxBanner", 5)) << "a banner is up before";
        offers->OnBuyOffer(2);
        ASSERT_NO_FATAL_FAILURE(PassGateAndAnswerSheet(game, "BuyButton"));
        game.Wait(0.3);
        ASSERT_NO_FATAL_FAILURE(Collect(game, data->objPopupReceiveItem.get(), "OkButton"));
        EXPECT_TRUE(KZ_ServiceData::noAds());
        EXPECT_EQ(Find("SandboxBanner"), nullptr);
        EXPECT_FALSE(data->objBannerBottom->activeInHierarchy()) << "no bar left behind it";
        // The open page comes down with the tab bar: no band is left where the banner was.
        game.Wait(0.1);
        ds::View* tabBar = Find("Canvas/UIContainer/TabBar");
        ds::View* list = Find(std::string(kStore) + "/Page/Scroll");
        ASSERT_TRUE(tabBar && list);
        EXPECT_NEAR(list->WorldRect().y, tabBar->WorldRect().yMax(), 1);
        EXPECT_TRUE(KZ_StoreGrants::IsPurchasedOffer(2));
        ds::View* offer3 =
            Find(std::string(kStore) + "/Page/Scroll/Viewport/Content/Offers/Offer_2");
        ASSERT_NE(offer3, nullptr);
        EXPECT_FALSE(offer3->activeSelf());

        // A daily-deal item for coins: it is unlocked and its slot sold out.
        std::string dealPath = std::string(kStore) + "/Page/Scroll/Viewport/Content/DailyDeal";
        auto* deal = Component<KZ_ShopDailyDeal>(dealPath);
        ASSERT_NE(deal, nullptr);
        int slot = -1;
        for (int i = 1; i < 6 && slot < 0; ++i)
            if (deal->IsSlotAvailable(i) && deal->GetPrice(i) <= KZ_GameData::coin()) slot = i;
        ASSERT_GE(slot, 1);
        KZ_ItemInfoData item = deal->dailyDealItemInfo.itemInfos[slot];
        int before = KZ_GameData::coin();
        deal->OnBuyTapped(slot);
        game.Wait(0.5);
        EXPECT_EQ(KZ_GameData::coin(), before - deal->GetPrice(slot));
        EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(item.decoreId, item.itemId));
        EXPECT_TRUE(Find(dealPath + "/Slot_" + std::to_string(slot) + "/SoldOut")->activeSelf());
        EXPECT_FALSE(deal->IsSlotAvailable(slot));
        ASSERT_NO_FATAL_FAILURE(Collect(game, data->objPopupReceiveItem.get(), "OkButton"));
        Component<KZ_PopupStore>(kStore)->SnapToDaily();
        game.Wait(0.3);
        game.Shot(kShots + "soldout.png");

        std::filesystem::copy_file(game.dataDir() / "store_sandbox.json",
                                   copy / "store_sandbox.json");
    }
    // A fresh data folder with only the store's own file: a restore brings the offer back.
    ds::test::GameHarness game(
        {"--ads", "fill=0", "--store", "latency=0.5", "--data-dir", copy.string()});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
    game.Wait(1.5);
    EXPECT_FALSE(KZ_ServiceData::noAds());
    int restored = -2;
    StorePurchases::RestorePurchases([&restored](int n) { restored = n; });
    game.Wait(1.5);
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(KZ_ServiceData::noAds());
    ASSERT_NE(KZ_UserDataManager::instance, nullptr);
    EXPECT_FALSE(KZ_UserDataManager::instance->objBannerBottom->activeInHierarchy());
    EXPECT_TRUE(KZ_StoreGrants::IsPurchasedOffer(2));
    EXPECT_EQ(KZ_GameData::coin(), 0) << "consumables are not restored";
    std::error_code ec;
    std::filesystem::remove_all(copy, ec);
}

// The settings popup's no-ads is real money as well: the gate first, then the sheet; the banner
// goes, the purchase is logged once, and the button no longer sells what is owned.
TEST(StoreFlow, TheSettingsNoAdsAsksAGrownUpAndIsBoughtOnce) {
    ds::test::GameHarness game(
        {"--ads", "fill=1,latency=0.2,countdown=0.5", "--store", "latency=0.5"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.AcceptConsent());
    ASSERT_TRUE(game.WaitScene(6, 10));
    game.CloseDailySignin();
    ASSERT_TRUE(game.WaitActive("SandboxBanner", 5));
    ASSERT_TRUE(game.Tap("Canvas/SettingsButton"));
    const std::string noAds =
        "UserDataManager/MainPopupController/PopupCacheSetting/PopupSetting/Panel/Body/NoAdsButton";
    ASSERT_TRUE(game.WaitActive(noAds, 3));
    game.Wait(0.6);
    ASSERT_TRUE(game.Tap(noAds));
    ASSERT_NO_FATAL_FAILURE(PassGateAndAnswerSheet(game, "BuyButton"));
    game.Wait(0.3);
    EXPECT_TRUE(KZ_ServiceData::noAds());
    EXPECT_EQ(Find("SandboxBanner"), nullptr);
    auto* button = Component<ds::Button>(noAds);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable()) << "owned: nothing more to buy";
    std::ifstream journal(game.dataDir() / "analytics.jsonl");
    int purchases = 0;
    for (std::string line; std::getline(journal, line);)
        purchases += line.find("\"event\":\"iap_purchase\"") != std::string::npos;
    EXPECT_EQ(purchases, 1);

    // As on a new device: nothing granted here yet. A restore with the popup open brings the
    // no-ads back, says so, and the button shows it as owned at once.
    KZ_ServiceData::SetNoAds(false);
    ds::PrefsStore::Default().DeleteKey(KZ_PurchaseLedger::kGrantedKey);
    ASSERT_TRUE(
        game.Tap("UserDataManager/MainPopupController/PopupCacheSetting/PopupSetting/"
                 "Panel/CloseButton"));
    game.Wait(0.8);
    ASSERT_TRUE(game.Tap("Canvas/SettingsButton"));
    ASSERT_TRUE(game.WaitActive(noAds, 3));
    game.Wait(0.6);
    EXPECT_TRUE(button->interactable());
    ASSERT_TRUE(
        game.Tap("UserDataManager/MainPopupController/PopupCacheSetting/PopupSetting/"
                 "Panel/Body/RestoreButton"));
    ASSERT_TRUE(game.WaitActive("SystemNoticeDialog", 3)) << "the player is told";
    EXPECT_TRUE(KZ_ServiceData::noAds());
    EXPECT_FALSE(button->interactable());
}
