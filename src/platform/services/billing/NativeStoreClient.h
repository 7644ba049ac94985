// The phone's own store client (StoreKit / Play Billing as the native-services plug-in exposes
// them): a transaction observer, products connected by template, payments, restores of
// completed transactions and finishing. The game's alternative purchase path
// (KZ_InAppController) is written against it; FakeNativeStoreClient.h drives it in tests.
#pragma once
#include <string>
#include <vector>

#include "platform/services/billing/BillingTypes.h"

namespace ds {

enum class NativeTransactionState {
    Unspecified = 0,
    Purchased = 1,
    Restored = 2,
    Failed = 3,
    Pending = 4
};

struct NativeTransaction {
    std::string transactionId;
    std::string originalTransactionId;  // for a restore: the transaction that first bought it
    std::string productId;
    NativeTransactionState state = NativeTransactionState::Unspecified;
    std::string error;
    bool ios = false;          // which store the receipt data comes from
    std::string receipt;       // iOS: the app receipt's bytes
    std::string purchaseJson;  // Android: the purchase's JSON as received
    std::string signature;     // Android: the purchase's signature
    std::string price, currencyCode;
};

struct NativeProductTemplate {
    std::string productId;
    BillingProductType type = BillingProductType::Consumable;
};

class NativeTransactionObserver {
  public:
    virtual ~NativeTransactionObserver() = default;
    virtual void OnTransactionUpdated(const NativeTransaction& transaction) = 0;
    virtual void OnRestoreTransactionsComplete(const std::string& error) = 0;
};

class NativeStoreClient {
  public:
    virtual ~NativeStoreClient() = default;
    // The observer stays owned by the caller; null removes it. Main thread.
    virtual void SetTransactionObserver(NativeTransactionObserver* observer) = 0;
    virtual void Connect(const std::vector<NativeProductTemplate>& products) = 0;
    virtual void AddPayment(const std::string& productId) = 0;
    virtual void RestoreCompletedTransactions() = 0;
    virtual void FinishTransaction(const NativeTransaction& transaction) = 0;
};

}  // namespace ds
