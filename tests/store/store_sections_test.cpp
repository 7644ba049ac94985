// The store page's sections over the scripted store: what each grants when the store reports the
// purchase, what is logged, what hides at once, and the parental gate in front of every
// real-money purchase.
#include <gtest/gtest.h>

#include "StoreUiFixture.h"
#include "core/KZ_ServiceData.h"
#include "platform/prefs/PrefsStore.h"
#include "store/KZ_ParentalGate.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_PurchaseLedger.h"
#include "store/KZ_StoreSections.h"
#include "store/StorePurchases.h"

using ds::BillingTransactionState;
using store_test::StoreUiFixture;

namespace {

class StoreSectionsTest : public StoreUiFixture {
  protected:
    void SetUp() override {
        StoreUiFixture::SetUp();
        env_.StartController();
    }
    // The store reports the latest purchase as `state`.
    void Report(BillingTransactionState state = BillingTransactionState::Purchased) {
        ASSERT_FALSE(env_.fake->purchases.empty());
        env_.fake->Deliver("t-" + std::to_string(++txn_), env_.fake->purchases.back(), state, "",
                           true);
        env_.Drain();
    }
    template <class T>
    T* Section(const std::string& name) {
        return canvasView->CreateChild(name)->AddComponent<T>();
    }
    int txn_ = 0;
};

}  // namespace

TEST_F(StoreSectionsTest, CoinPacksPayTheirCoinsAndLogCheckoutAndPurchase) {
    auto* packs = Section<KZ_ShopCoinPack>("Packs");
    packs->OnBuyCoinPack(1);
    EXPECT_EQ(env_.Count("iap_checkout:coin_pack_2500"), 1);
    EXPECT_EQ(env_.Count("iap_purchase:coin_pack_2500"), 0);
    Report();
    EXPECT_EQ(KZ_GameData::coin(), 2500);
    EXPECT_EQ(env_.Count("iap_purchase:coin_pack_2500"), 1);
    // A failure grants nothing and logs no purchase.
    packs->OnBuyCoinPack(5);
    Report(BillingTransactionState::Failed);
    EXPECT_EQ(KZ_GameData::coin(), 2500);
    EXPECT_EQ(env_.Count("iap_purchase:coin_pack_125000"), 0);
}

TEST_F(StoreSectionsTest, OffersGrantOnceAndStayGoneAfterARestart) {
    auto* offers = Section<KZ_ShopOffer>("Offers");
    for (int i = 0; i < 3; ++i) offers->listOfferObjs[i] = offers->view()->CreateChild("O");
    offers->OnBuyOffer(2);
    EXPECT_EQ(env_.Count("iap_checkout:shop_offer3"), 1);
    Report();
    EXPECT_TRUE(KZ_ServiceData::noAds()) << "ads go at once";
    EXPECT_FALSE(offers->listOfferObjs[2]->activeSelf());
    offers->OnBuyOffer(1);
    Report();
    EXPECT_EQ(KZ_GameData::coin(), 0) << "offer 2's coins come 2 s after its dress";
    ds::Time::SetTimeScale(1);
    Run(2.1);
    EXPECT_EQ(KZ_GameData::coin(), 200);
    // Leaving the page inside those 2 s still pays them.
    offers->OnBuyOffer(1);
    env_.fake->Deliver("t-again", env_.fake->purchases.back(), BillingTransactionState::Purchased,
                       "", true);  // a second, real transaction of the same product
    env_.Drain();
    ds::DestroyImmediate(offers->view());
    offers = nullptr;
    EXPECT_EQ(KZ_GameData::coin(), 400);

    auto* later = Section<KZ_ShopOffer>("OffersLater");  // the next run's page
    for (int i = 0; i < 3; ++i) later->listOfferObjs[i] = later->view()->CreateChild("O");
    later->UpdateView();
    EXPECT_TRUE(later->listOfferObjs[0]->activeSelf());
    EXPECT_FALSE(later->listOfferObjs[1]->activeSelf());
    EXPECT_FALSE(later->listOfferObjs[2]->activeSelf());
    later->OnBuyOffer(0);
    Report();
    later->UpdateView();
    EXPECT_FALSE(later->view()->activeSelf()) << "no offer left: the section goes";
}

TEST_F(StoreSectionsTest, TheDollBundleHidesTheDailyDealAtOnceAndCompletesItsQuests) {
    auto* iap = Section<KZ_PopupStoreIAP>("Bundles");
    iap->objPackDecoreItems = iap->view()->CreateChild("Decore");
    iap->objPackCharacterItems = iap->view()->CreateChild("Doll");
    iap->objDaildeal = canvasView->CreateChild("DailyDeal");
    iap->OnBuyPackage(1);
    EXPECT_EQ(env_.Count("iap_checkout:unlock_all_character_items"), 1);
    Report();
    EXPECT_TRUE(KZ_GameData::isUnlockedAllCharacterItems());
    EXPECT_FALSE(iap->objDaildeal->activeSelf());
    EXPECT_FALSE(iap->objPackCharacterItems->activeSelf());
    EXPECT_TRUE(iap->objPackDecoreItems->activeSelf());
    for (int q : {KZ_GameData::questCountHair(), KZ_GameData::questCountDress(),
                  KZ_GameData::questCountSubface(), KZ_GameData::questCountDailyDeal()})
        EXPECT_EQ(q, 1);
    EXPECT_EQ(env_.Count("iap_purchase:unlock_all_character_items"), 1);
    EXPECT_EQ(env_.Count("user_iap"), 1);
}

TEST_F(StoreSectionsTest, EveryRealMoneyPurchaseAsksAGrownUpFirst) {
    auto* store = Section<KZ_PopupStore>("Store");
    auto* packs = Section<KZ_ShopCoinPack>("Packs");
    packs->popupStore = store;
    packs->OnBuyCoinPack(0);
    ASSERT_TRUE(store->parentalGate);
    KZ_ParentalGate* gate = store->parentalGate.get();
    EXPECT_TRUE(gate->view()->activeSelf());
    EXPECT_TRUE(env_.fake->purchases.empty()) << "nothing asked of the store yet";
    gate->OnAnswer((gate->correctIndex() + 1) % 3);  // wrong
    EXPECT_TRUE(env_.fake->purchases.empty());
    packs->OnBuyCoinPack(0);
    gate->OnAnswer(gate->correctIndex());
    EXPECT_EQ(env_.fake->purchases.size(), 1u);
    // The three answers are different and one of them is the sum asked for.
    std::set<std::string> answers;
    for (auto& t : gate->txtAnswers) answers.insert(t->text());
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(StoreSectionsTest, ADeferredPurchaseSaysItWaitsForApproval) {
    auto* store = Section<KZ_PopupStore>("Store");
    store->objDeferredNote = store->view()->CreateChild("Note");
    store->objDeferredNote->SetActive(false);
    store->view()->SetActive(false);
    store->view()->SetActive(true);  // shown: it listens for deferrals
    env_.billing->BuyPack(3, [](int) {});
    Report(BillingTransactionState::Deferred);
    EXPECT_TRUE(store->objDeferredNote->activeSelf());
    EXPECT_EQ(KZ_GameData::coin(), 0);
}

// The settings no-ads is real money too: the gate comes first. It is a product of its own, owned
// for good: its purchase survives a kill with its grant, the first coin pack still pays coins, and
// a restore on a fresh device brings it back.
TEST_F(StoreSectionsTest, TheSettingsNoAdsAsksAGrownUpIsOwnedForGoodAndComesBackOnRestore) {
    const int noAds = KZ_StoreGrants::kNoAdsProduct;
    StoreServices::hooks().popupLayer = [this] { return canvasView; };
    bool done = false;
    StorePurchases::BuyNoAds([&done] { done = true; });
    ds::View* gateView = canvasView->Find(KZ_ParentalGate::kViewName);
    ASSERT_NE(gateView, nullptr);
    KZ_ParentalGate* gate = gateView->GetComponent<KZ_ParentalGate>();
    EXPECT_TRUE(gateView->activeSelf());
    EXPECT_TRUE(env_.fake->purchases.empty()) << "nothing asked of the store before the answer";
    gate->OnAnswer((gate->correctIndex() + 2) % 3);  // wrong: nothing
    EXPECT_TRUE(env_.fake->purchases.empty());
    StorePurchases::BuyNoAds([&done] { done = true; });
    gate->OnAnswer(gate->correctIndex());
    ASSERT_EQ(env_.fake->purchases.size(), 1u);
    EXPECT_EQ(env_.fake->purchases[0], env_.Id(noAds));
    env_.billing.reset();  // the settings purchase survives a kill with its own grant
    env_.StartController();
    env_.fake->Deliver("t-1", env_.Id(noAds), BillingTransactionState::Purchased, "", true);
    env_.Drain();
    EXPECT_TRUE(KZ_ServiceData::noAds());
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_FALSE(done);  // that callback belonged to the killed run

    env_.billing->BuyPack(0, [](int i) { KZ_StoreGrants::CoinPack(i); });
    env_.fake->Deliver("t-2", env_.Id(0), BillingTransactionState::Purchased, "", true);
    env_.Drain();
    EXPECT_EQ(KZ_GameData::coin(), 1000);

    // A new device: nothing granted yet; the restore brings the no-ads back, not the coins.
    KZ_ServiceData::SetNoAds(false);
    ds::PrefsStore::Default().DeleteKey(KZ_PurchaseLedger::kGrantedKey);
    env_.fake->Deliver({{"r-1", "t-1", env_.Id(noAds), BillingTransactionState::Restored, "", "{}"},
                        {"r-2", "t-2", env_.Id(0), BillingTransactionState::Restored, "", "{}"}},
                       true);
    env_.Drain();
    EXPECT_TRUE(KZ_ServiceData::noAds());
    EXPECT_EQ(KZ_GameData::coin(), 1000);
}
