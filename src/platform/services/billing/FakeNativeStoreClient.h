// A native store client the test drives: it remembers what the game asked and hands the
// observer the transactions the test makes up.
#pragma once
#include <string>
#include <vector>

#include "platform/services/billing/NativeStoreClient.h"

namespace ds {

class FakeNativeStoreClient : public NativeStoreClient {
  public:
    void SetTransactionObserver(NativeTransactionObserver* o) override { observer = o; }
    void Connect(const std::vector<NativeProductTemplate>& p) override { connected = p; }
    void AddPayment(const std::string& productId) override { payments.push_back(productId); }
    void RestoreCompletedTransactions() override { ++restores; }
    void FinishTransaction(const NativeTransaction& t) override {
        finished.push_back(t.transactionId);
    }

    void Update(const NativeTransaction& t) {
        if (observer) observer->OnTransactionUpdated(t);
    }
    void RestoreDone(const std::string& error = {}) {
        if (observer) observer->OnRestoreTransactionsComplete(error);
    }

    NativeTransactionObserver* observer = nullptr;
    std::vector<NativeProductTemplate> connected;
    std::vector<std::string> payments, finished;
    int restores = 0;
};

}  // namespace ds
