// A billing service the test drives: it remembers what the game asked for and answers only when
// the test says so, on the calling thread or on a worker thread (the way a store SDK does).
#pragma once
#include <string>
#include <thread>
#include <vector>

#include "platform/services/billing/BillingService.h"

namespace ds {

// Splits each store exchange in two: the overrides only record the request, and the answer methods
// later call the stored callbacks through Run. A callback that was never set is skipped. The
// recorded lists and counters are public and never cleared here, so a test reads totals since
// construction.
class FakeBillingService : public BillingService {
  public:
    void SetCallbacks(BillingCallbacks c) override { callbacks = std::move(c); }
    void Initialize(const std::vector<BillingProductDefinition>& products) override {
        // Replaces the list from an earlier call, so AnswerInitAllValid answers for the latest
        // registration.
        registered = products;
        ++initializeCalls;
    }
    void Purchase(const std::string& productId) override { purchases.push_back(productId); }
    void FinishTransaction(const std::string& transactionId) override {
        finished.push_back(transactionId);
    }
    void RestorePurchases() override { ++restoreCalls; }

    // ---- answers (each on a worker thread when `onWorker`) ------------------------------------
    void AnswerInit(const BillingInitResult* result, const std::string& error = {},
                    bool onWorker = false) {
        // A null `result` stands for failure. The flag remembers that, since the copy itself can't
        // be null; the handler gets a pointer into the lambda's copy, valid only during the call.
        BillingInitResult copy = result ? *result : BillingInitResult{};
        bool ok = result != nullptr;
        Run(onWorker, [this, copy, ok, error] {
            if (callbacks.initialized) callbacks.initialized(ok ? &copy : nullptr, error);
        });
    }
    // Every registered product valid, priced "$0.99".
    void AnswerInitAllValid(bool onWorker = false) {
        BillingInitResult r;
        // Keeps the registered order and uses the id as the title; the invalid list stays empty.
        for (const auto& d : registered)
            r.products.push_back({d.id, d.type, d.id, "$0.99", "USD", 0.99});
        AnswerInit(&r, {}, onWorker);
    }
    void Deliver(std::vector<BillingTransaction> list, bool onWorker = false) {
        Run(onWorker, [this, list] {
            if (callbacks.transactions) callbacks.transactions(list);
        });
    }
    void Deliver(const std::string& txn, const std::string& productId,
                 BillingTransactionState state, const std::string& error = {},
                 bool onWorker = false, const std::string& original = {}) {
        // An empty `original` means a plain purchase, so the transaction names itself; for a
        // restore, pass the id of the earlier purchase.
        Deliver({BillingTransaction{txn, original.empty() ? txn : original, productId, state, error,
                                    "{}"}},
                onWorker);
    }
    void AnswerRestore(std::vector<std::string> ids, const std::string& error = {},
                       bool onWorker = false) {
        Run(onWorker, [this, ids, error] {
            BillingRestoreResult r{ids};
            // A non-empty error makes the result null, and `ids` is then ignored.
            if (callbacks.restored) callbacks.restored(error.empty() ? &r : nullptr, error);
        });
    }

    BillingCallbacks callbacks;
    std::vector<BillingProductDefinition> registered;
    std::vector<std::string> purchases;
    std::vector<std::string> finished;
    int initializeCalls = 0;
    int restoreCalls = 0;

  private:
    template <class F>
    static void Run(bool onWorker, F fn) {
        // Joining at once means the handler has finished when the answer method returns, on either
        // path, so a test can check results straight away. A handler that waits for the calling
        // thread would therefore never finish.
        if (!onWorker) return fn();
        std::thread t(fn);
        t.join();
    }
};

}  // namespace ds
