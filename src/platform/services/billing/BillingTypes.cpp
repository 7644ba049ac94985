/*
 * Maps transaction states to fixed names; the returned strings are literals, so callers never free
 * them.
 */
#include "platform/services/billing/BillingTypes.h"

namespace ds {

const char* ToString(BillingTransactionState state) {
    switch (state) {
        case BillingTransactionState::Purchasing:
            return "Purchasing";
        case BillingTransactionState::Purchased:
            return "Purchased";
        case BillingTransactionState::Failed:
            return "Failed";
        case BillingTransactionState::Restored:
            return "Restored";
        case BillingTransactionState::Deferred:
            return "Deferred";
        case BillingTransactionState::Refunded:
            return "Refunded";
    }
    // Reached only by a value outside the enumerators, such as 6 cast to the enum.
    return "Unknown";
}

}  // namespace ds
