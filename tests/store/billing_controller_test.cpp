// The purchase controller over a scripted store: products registered, a grant only on a
// Purchased report and only once per transaction, cancel / failure / deferral, restores of the
// non-consumables only, and purchases paid for before a kill granted on the next start.
#include <gtest/gtest.h>

#include "StoreTestEnv.h"
#include "core/KZ_ServiceData.h"
#include "platform/services/SystemDialogPresenter.h"
#include "store/KZ_PurchaseLedger.h"
#include "store/StorePurchases.h"

using ds::BillingTransactionState;
using store_test::StoreTestEnv;

// Plays purchases and restores by hand: a test starts a controller, calls BuyPack or
// RestorePurchases, delivers transaction reports through the fake store and drains the dispatcher
// before looking at coins, unlocks, events and finished transactions. A grant can come from the
// callback given to BuyPack or, when no matching callback is live, from the grants registered in
// SetUp. The ledger sits in the preferences, so it outlasts a controller and stops a transaction
// from being granted again after a restart.
class BillingControllerTest : public StoreTestEnv {};

namespace {
// Keeps the notices the player would be shown.
struct NoticeRecorder : ds::SystemDialogPresenter {
    std::vector<std::string> messages;
    void ShowShareSheet(const ds::ShareSheetContent&,
                        std::function<void(const std::string&)> picked) override {
        // Each dialog answers at once, with nothing picked here and a refusal for permissions, so
        // no flow is left waiting for a player.
        picked("");
    }
    void AskPermission(const std::string&, const std::string&, const std::string&,
                       const std::string&, std::function<void(bool)> answer) override {
        answer(false);
    }
    void ShowNotice(const std::string&, const std::string& message, const std::string&,
                    std::function<void()> done) override {
        messages.push_back(message);
        // Reports the notice as closed straight away; the callback may be empty.
        if (done) done();
    }
};
}  // namespace

TEST_F(BillingControllerTest, RegistersEveryProductAndTakesTheStorePrices) {
    StartController();
    // Six coin packs and seven owned products make 13. Index 6 is therefore the first
    // non-consumable, and index 13 is one past the end, which gives an empty id rather than an
    // error.
    ASSERT_EQ(fake->registered.size(), 13u);
    EXPECT_EQ(fake->registered[0].id, Id(0));
    // Only part of the id is compared, since the list holds suffixes that begin with a dot.
    EXPECT_NE(Id(0).find(".coin_pack_1000"), std::string::npos);
    EXPECT_EQ(fake->registered[6].type, ds::BillingProductType::NonConsumable);
    EXPECT_TRUE(billing->IsInitialized());
    EXPECT_EQ(billing->listStringPrices.size(), 13u);
    EXPECT_EQ(billing->GetPriceWithIndex(3), "$0.99");
    EXPECT_EQ(billing->GetProductIDWithIndex(13), "");
}

TEST_F(BillingControllerTest, GrantsOnceUnderDuplicatedAndDelayedReports) {
    struct Case {
        const char* name;
        int batches;        // reports of the same transaction, each in its own batch
        bool sameBatch;     // the duplicate inside one batch instead
        bool restartFirst;  // a new controller (a new run) before the late report
    } cases[] = {
        {"once", 1, false, false},
        {"twice in one batch", 1, true, false},
        {"again in a later batch", 2, false, false},
        {"late, after a restart", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework runs SetUp once per test, not per case, so each case rebuilds the
        // folder, ledger and coins itself. Without this, "t-1" would already count as granted from
        // the second case on.
        TearDown();
        SetUp();
        StartController();
        int runs = 0;
        // The callback adds the coins itself, so a total of 2500 also shows that the registered
        // grant did not run on top of it; both together would give 5000.
        billing->BuyPack(1, [&runs](int index) {
            EXPECT_EQ(index, 1);
            ++runs;
            KZ_StoreGrants::CoinPack(index);
        });
        ASSERT_EQ(fake->purchases.back(), Id(1));
        ds::BillingTransaction t{"t-1", "t-1", Id(1), BillingTransactionState::Purchased, "", "{}"};
        fake->Deliver(c.sameBatch ? std::vector{t, t} : std::vector{t}, true);
        Drain();
        // Starts at 1 because the first batch is already delivered. After a restart the new
        // controller has no callback for this purchase, and the ledger alone keeps the repeated
        // "t-1" from paying out again.
        for (int b = 1; b < c.batches; ++b) {
            if (c.restartFirst) StartController();
            fake->Deliver({t}, true);
            Drain();
        }
        EXPECT_EQ(KZ_GameData::coin(), 2500);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Count("iap_purchase:coin_pack_2500"), 1);
        EXPECT_TRUE(KZ_PurchaseLedger::IsGranted("t-1"));
        // Only the first entry is checked, so a repeated report may be finished again without
        // failing the test.
        EXPECT_EQ(fake->finished.front(), "t-1");
    }
}

TEST_F(BillingControllerTest, CancelFailureAndOtherStatesGrantNothing) {
    StartController();
    int runs = 0;
    // Each state gets its own purchase and its own transaction id, so no result can be explained
    // by the ledger having seen the id before.
    for (auto state : {BillingTransactionState::Failed, BillingTransactionState::Purchasing,
                       BillingTransactionState::Refunded}) {
        billing->BuyPack(0, [&runs](int) { ++runs; });
        fake->Deliver("t-" + std::to_string(static_cast<int>(state)), Id(0), state,
                      "User cancelled.", true);
        Drain();
    }
    billing->BuyPack(99, [&runs](int) { ++runs; });  // outside the list: ignored
    // One purchase for each of the three states and none for index 99, which never reached the
    // store.
    EXPECT_EQ(fake->purchases.size(), 3u);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_EQ(Count("iap_purchase:coin_pack_1000"), 0);
    EXPECT_TRUE(fake->finished.empty());
}

TEST_F(BillingControllerTest, DeferredThenApprovedGrantsOnce) {
    StartController();
    // Starts at -1 because 0 is a real product index.
    int deferred = -1;
    billing->onDeferred = [&deferred](int index) { deferred = index; };
    int runs = 0;
    billing->BuyPack(10, [&runs](int) {
        ++runs;
        KZ_StoreGrants::UnlockAllCharacterItems();
    });
    // Deferred must neither grant nor use up the callback: the same "t-9" arrives later as
    // Purchased and still runs it. The second Purchased report then has to change nothing.
    fake->Deliver("t-9", Id(10), BillingTransactionState::Deferred, "", true);
    Drain();
    EXPECT_EQ(deferred, 10);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(KZ_GameData::isUnlockedAllCharacterItems());
    fake->Deliver("t-9", Id(10), BillingTransactionState::Purchased, "", true);
    fake->Deliver("t-9", Id(10), BillingTransactionState::Purchased, "", true);
    Drain();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(KZ_GameData::isUnlockedAllCharacterItems());
    EXPECT_EQ(KZ_GameData::questCountDailyDeal(), 1);
}

TEST_F(BillingControllerTest, PaidBeforeAKillIsGrantedWhenTheStoreDeliversItAgain) {
    StartController();
    // The callback belongs to the first controller and fails the test if it runs. The 7500 coins
    // must therefore come from the grant registered for product 2, made by the second controller.
    billing->BuyPack(2, [](int) { FAIL() << "the old run's callback is gone"; });
    billing.reset();  // killed before the store answered
    StartController();
    fake->Deliver("t-7", Id(2), BillingTransactionState::Purchased, "", true);
    Drain();
    EXPECT_EQ(KZ_GameData::coin(), 7500);
    EXPECT_EQ(fake->finished, std::vector<std::string>{"t-7"});
    // An empty string means no grant is left waiting for product 2 once the report has been
    // handled.
    EXPECT_EQ(KZ_PurchaseLedger::PendingGrant(2), "");
}

TEST_F(BillingControllerTest, AReportForAnotherProductNeverRunsTheLiveCallback) {
    StartController();
    int runs = 0;
    // The purchase of product 5 is still open when the report for product 0 arrives. Matching goes
    // by product, so the callback stays unused while product 0 still pays its 1000 coins.
    billing->BuyPack(5, [&runs](int) { ++runs; });
    fake->Deliver("t-3", Id(0), BillingTransactionState::Purchased, "", true);
    Drain();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(KZ_GameData::coin(), 1000);  // product 0's own grant
}

TEST_F(BillingControllerTest, RestoreGrantsTheNonConsumablesOnlyAndOnlyOnce) {
    StartController();
    auto notices = std::make_shared<NoticeRecorder>();
    ds::SystemDialogPresenter::SetCurrent(notices);
    // Starts at -2 because -1 is itself a restore result, the one for a failing store.
    int finished = -2;
    StorePurchases::RestorePurchases([&finished](int n) { finished = n; });
    EXPECT_EQ(fake->restoreCalls, 1);
    std::vector<ds::BillingTransaction> restored = {
        {"r-1", "t-1", Id(0), BillingTransactionState::Restored, "", "{}"},  // a coin pack
        {"r-2", "t-2", Id(8), BillingTransactionState::Restored, "", "{}"},  // offer 3
        {"r-3", "t-3", Id(9), BillingTransactionState::Restored, "", "{}"},  // studio bundle
    };
    fake->Deliver(restored, true);
    fake->AnswerRestore({Id(0), Id(8), Id(9)}, {}, true);
    Drain();
    // The count covers all three restored ids, the coin pack included, although that pack adds no
    // coins.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(notices->messages, std::vector<std::string>{"Your purchases are restored."});
    EXPECT_EQ(KZ_GameData::coin(), 0);
    // Offers count from 0 here, so product index 8, the third offer, is offer 2.
    EXPECT_TRUE(KZ_StoreGrants::IsPurchasedOffer(2));
    EXPECT_TRUE(KZ_ServiceData::noAds());
    EXPECT_TRUE(KZ_GameData::isUnlockedAllDecoreItems());
    EXPECT_EQ(Count("iap_purchase:unlock_all_decore_items"), 1);
    // A second restore brings the same purchases back under new ids: nothing more.
    restored[2].transactionId = "r-9";
    fake->Deliver(restored, true);
    Drain();
    EXPECT_EQ(Count("iap_purchase:unlock_all_decore_items"), 1);
    EXPECT_TRUE(fake->finished.empty());  // restored transactions are not the game's to finish

    // The player hears how each restore went: nothing found, or the store failing.
    StorePurchases::RestorePurchases();
    fake->AnswerRestore({}, {}, true);
    Drain();
    StorePurchases::RestorePurchases();
    fake->AnswerRestore({}, "network down", true);
    Drain();
    // One notice from the first restore and one from each of the last two; the repeated delivery
    // in between added none. Asserted because the next lines index into the list.
    ASSERT_EQ(notices->messages.size(), 3u);
    EXPECT_EQ(notices->messages[1], StorePurchases::RestoreMessage(0));
    EXPECT_EQ(notices->messages[2], StorePurchases::RestoreMessage(-1));
    EXPECT_NE(notices->messages[1], notices->messages[2]);
    // The current presenter is shared by the whole process, so the recorder is taken out before
    // the next test.
    ds::SystemDialogPresenter::SetCurrent(nullptr);
}

TEST_F(BillingControllerTest, AStoreThatFailsToStartStillTakesPurchases) {
    // Built directly, since StartController would answer the registration with success.
    billing = std::make_unique<KZ_BillingController>(store_test::GameProducts(), fake);
    fake->AnswerInit(nullptr, "no network", true);
    Drain();
    EXPECT_FALSE(billing->IsInitialized());
    // The purchase goes to the store although IsInitialized is false, and its report is granted as
    // usual: product 4 gives 40000 coins.
    billing->BuyPack(4, [](int i) { KZ_StoreGrants::CoinPack(i); });
    EXPECT_EQ(fake->purchases.size(), 1u);
    fake->Deliver("t-4", Id(4), BillingTransactionState::Purchased, "", true);
    Drain();
    EXPECT_EQ(KZ_GameData::coin(), 40000);
}

TEST_F(BillingControllerTest, AnUnreadableLedgerIsKeptAsideAndGrantsStillWork) {
    // Written before the controller starts, so the text, which is not valid JSON, is what the
    // ledger finds. It is expected to move to a second key ending in "_unreadable", while the
    // ledger starts anew and records "t-1".
    ds::PrefsStore::Default().SetString(KZ_PurchaseLedger::kGrantedKey, "[oops");
    StartController();
    billing->BuyPack(0, [](int i) { KZ_StoreGrants::CoinPack(i); });
    fake->Deliver("t-1", Id(0), BillingTransactionState::Purchased, "", true);
    Drain();
    EXPECT_EQ(KZ_GameData::coin(), 1000);
    EXPECT_EQ(ds::PrefsStore::Default().GetString(
                  std::string(KZ_PurchaseLedger::kGrantedKey) + "_unreadable", ""),
              "[oops");
    EXPECT_TRUE(KZ_PurchaseLedger::IsGranted("t-1"));
}
