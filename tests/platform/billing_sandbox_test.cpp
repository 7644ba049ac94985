// The desktop store sandbox without a screen (answers come at once): its settings, outcomes,
// the store file that keeps owned products and unfinished transactions across runs, restores of
// the non-consumables only, and an unreadable store file kept aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/io/Paths.h"
#include "platform/services/billing/SandboxBillingService.h"

namespace {

using ds::BillingTransactionState;
using State = BillingTransactionState;

// Each test gets an empty data folder, where the sandbox keeps store_sandbox.json. Calling Run
// again on the same folder plays the part of the next start of the game, because only that file
// carries over.
class BillingSandboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("ds-billing-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        // The data folder is a process-wide setting, so it has to point here before Run builds a
        // sandbox.
        ds::Paths::SetDataDir(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        // Only one test sets copy_; in the others the path is empty, and the error code form does
        // not throw for it.
        std::filesystem::remove_all(copy_, ec);
    }
    // A sandbox (a new run) with `outcome`, recording what it reports.
    std::unique_ptr<ds::SandboxBillingService> Run(
        ds::SandboxPurchaseOutcome outcome = ds::SandboxPurchaseOutcome::Ok) {
        ds::SandboxBillingSettings s;
        s.outcome = outcome;
        s.invalid = {"com.x.retired"};
        auto store = std::make_unique<ds::SandboxBillingService>(s);
        ds::BillingCallbacks cb;
        // The callbacks capture the fixture. The tests keep their sandbox in a local variable or a
        // temporary, so it is gone before the fixture is.
        cb.initialized = [this](const ds::BillingInitResult* r, const std::string&) {
            if (r) init = *r;
        };
        cb.transactions = [this](const std::vector<ds::BillingTransaction>& l) {
            seen.insert(seen.end(), l.begin(), l.end());
        };
        cb.restored = [this](const ds::BillingRestoreResult* r, const std::string&) {
            // The made-up id keeps a null result apart from a restore that worked but found
            // nothing, which gives an empty list.
            restoredIds = r ? r->restoredProductIds : std::vector<std::string>{"failed"};
        };
        store->SetCallbacks(cb);
        // Has to come before Initialize, which may itself report purchases left unfinished by an
        // earlier run. Tests look at those in seen right after Run, so clearing later would lose
        // them.
        seen.clear();
        store->Initialize({{"com.x.coins", ds::BillingProductType::Consumable},
                           {"com.x.noads", ds::BillingProductType::NonConsumable},
                           {"com.x.retired", ds::BillingProductType::NonConsumable}});
        return store;
    }

    ds::BillingInitResult init;
    std::vector<ds::BillingTransaction> seen;
    std::vector<std::string> restoredIds;
    std::filesystem::path dir_, copy_;
};

TEST(BillingSandboxSettings, FlagAndFileKeys) {
    struct Case {
        const char* text;
        // json picks the parser and ok is the expected answer. A plus sign is accepted in
        // latency=+0.5, while a negative latency, an unknown key, an empty flag and 1e999, which
        // is too large for a double, are refused.
        bool json, ok;
    } cases[] = {
        {"outcome=cancel,latency=2", false, true},
        {"outcome=deferred", false, true},
        {"latency=+0.5", false, true},
        {"outcome=maybe", false, false},
        {"latency=-1", false, false},
        {"latency=abc", false, false},
        {"colour=red", false, false},
        {"", false, false},
        {R"({"outcome": "fail", "latency": 0, "invalid": ["a"], "prices": {"a": "$1"}})", true,
         true},
        {R"({"outcome": 3})", true, false},
        {R"({"prices": {"a": 1}})", true, false},
        {R"({"invalid": "a"})", true, false},
        {R"([1, 2])", true, false},
        {R"({"latency": 1e999})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ds::SandboxBillingSettings s;
        // No case sets a latency of 7, so finding it again after a failed parse shows that the
        // settings were not touched.
        s.latency = 7;
        std::string err;
        bool ok =
            c.json ? ds::ParseStoreJson(c.text, s, &err) : ds::ParseStoreFlag(c.text, s, &err);
        EXPECT_EQ(ok, c.ok) << err;
        if (!ok) {
            EXPECT_FALSE(err.empty());
            EXPECT_EQ(s.latency, 7);  // left as it was
        }
    }
}

// Of the three ids Run asks for, two come back as products and the retired one is listed as
// invalid. Buying that one still gets an answer, a Failed transaction.
TEST_F(BillingSandboxTest, ReportsInvalidIdsAndPricesTheRest) {
    auto store = Run();
    ASSERT_EQ(init.products.size(), 2u);
    EXPECT_EQ(init.products[0].localizedPrice, "$0.99");
    EXPECT_EQ(init.invalidProductIds, std::vector<std::string>{"com.x.retired"});
    store->Purchase("com.x.retired");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, State::Failed);
}

TEST_F(BillingSandboxTest, OutcomesOfABuy) {
    struct Case {
        ds::SandboxPurchaseOutcome outcome;
        std::vector<State> states;
    } cases[] = {
        {ds::SandboxPurchaseOutcome::Ok, {State::Purchased}},
        {ds::SandboxPurchaseOutcome::Cancel, {State::Failed}},
        {ds::SandboxPurchaseOutcome::Fail, {State::Failed}},
        {ds::SandboxPurchaseOutcome::Deferred, {State::Deferred, State::Purchased}},
    };
    for (const Case& c : cases) {
        // All cases share one data folder, so each new sandbox would also see what the case before
        // left unfinished.
        auto store = Run(c.outcome);
        store->Purchase("com.x.coins");
        std::vector<State> states;
        for (const auto& t : seen) states.push_back(t.state);
        // Compares the whole list, so an extra, missing or reordered transaction fails too. A
        // deferred buy reports twice under one id, first Deferred and then Purchased.
        EXPECT_EQ(states, c.states) << static_cast<int>(c.outcome);
        if (c.outcome == ds::SandboxPurchaseOutcome::Deferred)
            EXPECT_EQ(seen[0].transactionId, seen[1].transactionId);
        // Without this the purchase would be reported again by the next Run and add a state to
        // that case's list.
        for (const auto& t : seen) store->FinishTransaction(t.transactionId);
    }
}

TEST_F(BillingSandboxTest, UnfinishedPurchasesComeAgainAndOwnedOnesRestoreInACopiedFolder) {
    {
        auto store = Run();
        store->Purchase("com.x.coins");
        store->Purchase("com.x.noads");
        ASSERT_EQ(seen.size(), 2u);
        store->FinishTransaction(seen[1].transactionId);  // only the no-ads purchase was granted
    }
    {
        // The coins were bought but not finished, so Initialize delivers them again; the finished
        // no-ads purchase does not come back by itself.
        auto store = Run();  // the next start
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].productId, "com.x.coins");
        EXPECT_EQ(seen[0].state, State::Purchased);
        store->FinishTransaction(seen[0].transactionId);
    }
    // The returned sandbox is destroyed at once; what matters is what Initialize put into seen.
    Run();
    EXPECT_TRUE(seen.empty());  // used up: never again

    // Another machine with a copy of the data folder: a restore brings back the non-consumable.
    copy_ = dir_.string() + "-copy";
    std::filesystem::create_directories(copy_);
    std::filesystem::copy_file(dir_ / "store_sandbox.json", copy_ / "store_sandbox.json",
                               std::filesystem::copy_options::overwrite_existing);
    ds::Paths::SetDataDir(copy_);
    auto store = Run();
    store->RestorePurchases();
    // Only the no-ads product returns. The coins are a consumable, so a restore leaves them out
    // although they were bought in the same store file.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].productId, "com.x.noads");
    EXPECT_EQ(seen[0].state, State::Restored);
    // A restore makes a transaction with a new id and names the earlier purchase in
    // originalTransactionId.
    EXPECT_NE(seen[0].transactionId, seen[0].originalTransactionId);
    EXPECT_EQ(restoredIds, std::vector<std::string>{"com.x.noads"});
}

TEST_F(BillingSandboxTest, AnUnreadableStoreFileIsKeptAside) {
    // The closing brace is missing, so the text does not parse as JSON.
    std::ofstream(dir_ / "store_sandbox.json") << "{\"nextTransaction\": \"x\"";
    auto store = Run();
    EXPECT_TRUE(std::filesystem::exists(dir_ / "store_sandbox.json.unreadable"));
    store->RestorePurchases();
    EXPECT_TRUE(seen.empty());
    // Neither an id nor the failed marker: with the old file set aside the sandbox starts without
    // owned products, and the purchase below shows that it still works.
    EXPECT_TRUE(restoredIds.empty());
    store->Purchase("com.x.noads");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, State::Purchased);
}

}  // namespace
