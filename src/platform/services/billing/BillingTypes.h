// What the store billing service and the game say to each other: product definitions, the
// products the store knows, transactions and their states.
#pragma once
#include <string>
#include <vector>

namespace ds {

// Product kinds as the stores have them: a consumable can be bought again and again and is
// used up when the game finishes its transaction; a non-consumable is owned for good and comes
// back on a restore.
enum class BillingProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// Transaction states, numbered as the billing service reports them.
enum class BillingTransactionState {
    Purchasing = 0,
    Purchased = 1,
    Failed = 2,
    Restored = 3,
    Deferred = 4,  // waiting for a parent's approval ("ask to buy"); may turn Purchased later
    Refunded = 5,
};

// "Purchasing", "Purchased", ... (the state's name).
const char* ToString(BillingTransactionState state);

// A product the game registers: its store id and kind.
struct BillingProductDefinition {
    std::string id;
    BillingProductType type = BillingProductType::Consumable;
};

// A product the store knows, with the price texts the player's storefront shows.
struct BillingProduct {
    std::string id;
    BillingProductType type = BillingProductType::Consumable;
    std::string title;
    std::string localizedPrice;  // "$0.99"
    std::string currencyCode;    // "USD"
    double price = 0;
};

// One transaction. `transactionId` is unique per store event; a restore reports a new id with
// `originalTransactionId` naming the purchase it brings back (the same as `transactionId` for a
// purchase). Until the game finishes a Purchased transaction the store delivers it again at each
// start, the way the phone stores do.
struct BillingTransaction {
    std::string transactionId;
    std::string originalTransactionId;
    std::string productId;
    BillingTransactionState state = BillingTransactionState::Purchasing;
    std::string error;    // for Failed: why ("User cancelled.")
    std::string receipt;  // the store's JSON text of the purchase
};

struct BillingInitResult {
    std::vector<BillingProduct> products;        // the valid ones, in the registered order
    std::vector<std::string> invalidProductIds;  // ids the store does not know
};

struct BillingRestoreResult {
    std::vector<std::string> restoredProductIds;
};

}  // namespace ds
