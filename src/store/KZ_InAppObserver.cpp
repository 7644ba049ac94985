/*
 * Routes each store transaction update by its state and closes it with the store. Purchased and
 * restored ones are logged, granted by UnlockProduct and then finished, in that order.
 * UnlockProduct matches the product id against the config, reports the matching index through the
 * buyer's callback and notes the transaction in KZ_PurchaseLedger, which is what stops a second
 * grant. Attribution comes last and cannot disturb the grant.
 */
#include "store/KZ_InAppObserver.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_PurchaseLedger.h"

namespace {

// Packs three bytes into four 6-bit characters and pads a short tail with '='. For example "Ma" is
// 0x4D61, which gives the indices 19, 22 and 4 and so "TWE=". Empty input gives an empty string.
std::string Base64(const std::string& bytes) {
    static const char* kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts matter where char is signed: a byte above 0x7F would otherwise
        // sign-extend and overwrite the bits of its neighbours.
        uint32_t n =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(n >> k) & 63];
    }
    if (i < bytes.size()) {
        uint32_t n = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

KZ_InAppObserver::KZ_InAppObserver(const PurchaseConfigData& config, ds::NativeStoreClient* client)
    : purchaseConfig(config), client_(client) {}

std::string KZ_InAppObserver::GetID(const std::string& id) {
    return ds::Application::identifier() + id;
}

void KZ_InAppObserver::OnTransactionUpdated(const ds::NativeTransaction& t) {
    switch (t.state) {
        case ds::NativeTransactionState::Purchased:
        case ds::NativeTransactionState::Restored:
            ProcessCompletedTransaction(t);
            LogValidatePurchaseEvent(t);
            break;
        case ds::NativeTransactionState::Failed:
            ds::Log::Info("Buy product with id:{} failed with error. Error: {}", t.productId,
                          t.error);
            KZ_BillingController::DisplayLoadingOverlay(false);
            if (client_) client_->FinishTransaction(t);
            break;
        case ds::NativeTransactionState::Pending:
            // A pending transaction is not finished here, because its outcome is still open; just
            // the overlay goes away.
            KZ_BillingController::DisplayLoadingOverlay(false);
            break;
        default:
            break;
    }
}

void KZ_InAppObserver::OnRestoreTransactionsComplete(const std::string& error) {
    if (!error.empty()) ds::Log::Error("Restore failed: {}", error);
    KZ_BillingController::DisplayLoadingOverlay(false);
}

void KZ_InAppObserver::ProcessCompletedTransaction(const ds::NativeTransaction& t) {
    if (t.ios) {
        bool restored = t.state == ds::NativeTransactionState::Restored;
        ds::Log::Info("iOS Transaction Id:{}", restored && !t.originalTransactionId.empty()
                                                   ? t.originalTransactionId
                                                   : t.transactionId);
        ds::Log::Info("Receipt loaded, byte array length: {}", t.receipt.size());
        ds::Log::Info("Receipt As Base64 String{}", Base64(t.receipt));
    } else {
        ds::Log::Info("{}", t.purchaseJson);
    }
    // Grant first, finish second: an interruption between the two then leaves the transaction open
    // with the store.
    UnlockProduct(t);
    if (client_) client_->FinishTransaction(t);
}

void KZ_InAppObserver::UnlockProduct(const ds::NativeTransaction& t) {
    KZ_BillingController::DisplayLoadingOverlay(false);
    // One grant per purchase, also when the store reports it again or it is restored here.
    const std::string& id =
        t.state == ds::NativeTransactionState::Restored && !t.originalTransactionId.empty()
            ? t.originalTransactionId
            : t.transactionId;
    // A restored transaction is looked up by its original id. A purchase granted as "A" and
    // restored as "B" with original "A" therefore finds the entry for "A" and stops here.
    if (KZ_PurchaseLedger::IsGranted(id)) return;
    bool granted = false;
    for (size_t i = 0; i < purchaseConfig.serviceProducts.size(); ++i) {
        if (GetID(purchaseConfig.serviceProducts[i].productID) != t.productId) continue;
        if (onBuyCoinPackageCallback) {
            // The index is the position in serviceProducts, so the callback's owner must use the
            // same order.
            onBuyCoinPackageCallback(static_cast<int>(i));
            granted = true;
        }
    }
    // With no callback or no matching product the id stays unmarked, and a later report of it can
    // still be granted.
    if (granted) KZ_PurchaseLedger::MarkGranted(id);
}

void KZ_InAppObserver::LogValidatePurchaseEvent(const ds::NativeTransaction& t) {
    if (t.state != ds::NativeTransactionState::Purchased) return;
    try {
        auto attribution = ds::GameServices::Get().attribution;
        if (!attribution) return;
        ds::PurchaseValidation v;
        v.publicKey = storePublicKey;
        v.signature = t.signature;
        v.purchaseData = t.purchaseJson;
        v.price = t.price;
        v.currency = t.currencyCode;
        attribution->ValidateAndTrackPurchase(v);
    } catch (...) {
        // The attribution SDK's errors are its own.
    }
}
