// The store billing service: registers products, buys them, finishes transactions and restores
// non-consumables. One current implementation lives in BillingServices: the desktop sandbox by
// default, the scriptable fake in tests, a real store bridge per platform later.
//
// Callbacks may arrive on any thread (the stores answer on their own); the game queues them to
// the main thread. Every request is answered later, never inside the call.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/billing/BillingTypes.h"

namespace ds {

struct BillingCallbacks {
    // The store answered Initialize: `result` with the products, or an error text (result null).
    std::function<void(const BillingInitResult* result, const std::string& error)> initialized;
    // Transactions changed state (purchases, failures, redeliveries, restores), in order.
    std::function<void(const std::vector<BillingTransaction>& transactions)> transactions;
    // A restore finished: `result` with the restored ids, or an error text (result null).
    std::function<void(const BillingRestoreResult* result, const std::string& error)> restored;
};

class BillingService {
  public:
    virtual ~BillingService() = default;

    // Where the answers go; set before Initialize. Main thread.
    virtual void SetCallbacks(BillingCallbacks callbacks) = 0;
    // Registers the products; answered through `initialized`, then every transaction the game
    // has not finished yet is delivered again. Main thread.
    virtual void Initialize(const std::vector<BillingProductDefinition>& products) = 0;
    // Asks the player to buy one unit of `productId` (the store's own sheet). Main thread.
    virtual void Purchase(const std::string& productId) = 0;
    // The game has granted the transaction: the store stops delivering it (a consumable is used
    // up). Unknown ids are ignored. Main thread.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
    // Asks for every owned non-consumable again (Restored transactions, then `restored`).
    virtual void RestorePurchases() = 0;
};

}  // namespace ds
