// The alternative purchase path over the native store client: products connected, a payment
// per purchase, grants through the buyer's callback for purchased and restored transactions
// (each purchase once per data folder), failures and pending payments granting nothing.
#include <gtest/gtest.h>

#include "StoreTestEnv.h"
#include "platform/services/billing/FakeNativeStoreClient.h"
#include "store/KZ_InAppController.h"

using ds::NativeTransactionState;
using store_test::StoreTestEnv;

class InAppControllerTest : public StoreTestEnv {
  protected:
    void SetUp() override {
        StoreTestEnv::SetUp();
        client = std::make_shared<ds::FakeNativeStoreClient>();
        inapp = std::make_unique<KZ_InAppController>(store_test::GameProducts(), client);
    }
    void TearDown() override {
        inapp.reset();
        StoreTestEnv::TearDown();
    }
    ds::NativeTransaction T(const std::string& txn, int index, NativeTransactionState state,
                            const std::string& original = {}) {
        ds::NativeTransaction t;
        t.transactionId = txn;
        t.originalTransactionId = original;
        t.productId = client->connected[index].productId;
        t.state = state;
        t.purchaseJson = "{\"orderId\":\"" + txn + "\"}";
        return t;
    }
    std::shared_ptr<ds::FakeNativeStoreClient> client;
    std::unique_ptr<KZ_InAppController> inapp;
};

TEST_F(InAppControllerTest, ConnectsEveryProductAndGrantsPurchasesAndRestoresOnce) {
    ASSERT_EQ(client->connected.size(), 13u);
    EXPECT_EQ(client->observer, &inapp->observer());
    std::vector<int> grants;
    inapp->BuyPack(8, [&grants](int i) { grants.push_back(i); });
    inapp->BuyPack(13, [&grants](int i) { grants.push_back(-1); });  // outside the list
    ASSERT_EQ(client->payments.size(), 1u);
    for (auto state : {NativeTransactionState::Failed, NativeTransactionState::Pending,
                       NativeTransactionState::Unspecified})
        client->Update(T("x" + std::to_string(static_cast<int>(state)), 8, state));
    EXPECT_TRUE(grants.empty());
    client->Update(T("p-1", 8, NativeTransactionState::Purchased));
    client->Update(T("p-1", 8, NativeTransactionState::Purchased));        // reported twice
    client->Update(T("r-1", 8, NativeTransactionState::Restored, "p-1"));  // restored here
    EXPECT_EQ(grants, std::vector<int>{8});
    // On a device that never granted it, a restore grants it again.
    client->Update(T("r-2", 9, NativeTransactionState::Restored, "p-9"));
    EXPECT_EQ(grants, (std::vector<int>{8, 9}));
    // Completed and failed transactions are finished; a pending one is left to the store.
    EXPECT_EQ(std::count(client->finished.begin(), client->finished.end(), "x4"), 0);
    EXPECT_EQ(std::count(client->finished.begin(), client->finished.end(), "x3"), 1);
    EXPECT_EQ(std::count(client->finished.begin(), client->finished.end(), "p-1"), 2);
    inapp->RestorePurchases();
    EXPECT_EQ(client->restores, 1);
}
