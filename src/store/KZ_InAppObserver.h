// The alternative purchase path's transaction observer (KZ_InAppController installs it on the
// native store client; the service hub does not use this path). A purchased or restored
// transaction is granted through the buyer's callback (restored products are granted again on
// this path, except what this data folder granted already) and finished; a purchase is also
// handed to the attribution service's receipt validation.
#pragma once
#include <functional>
#include <string>

#include "core/PurchaseConfigData.h"
#include "platform/services/billing/NativeStoreClient.h"

class KZ_InAppObserver : public ds::NativeTransactionObserver {
  public:
    KZ_InAppObserver(const PurchaseConfigData& config, ds::NativeStoreClient* client);

    PurchaseConfigData purchaseConfig;
    std::function<void(int index)> onBuyCoinPackageCallback;
    // Never set by the game (kept for the plug-in's interface).
    std::function<void()> onBuyRemoveAds, onBuyUnlimitedLife;
    // The store account's public key (Base64 X.509 RSA key) sent with receipt validations; a
    // public key, so it may be configured in the clear. Empty: none configured.
    std::string storePublicKey;

    void OnTransactionUpdated(const ds::NativeTransaction& transaction) override;
    void OnRestoreTransactionsComplete(const std::string& error) override;
    void ProcessCompletedTransaction(const ds::NativeTransaction& transaction);
    void UnlockProduct(const ds::NativeTransaction& transaction);
    void LogValidatePurchaseEvent(const ds::NativeTransaction& transaction);
    // Package id + `id`.
    static std::string GetID(const std::string& id);

  private:
    ds::NativeStoreClient* client_;
};
