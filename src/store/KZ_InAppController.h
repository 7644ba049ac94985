// The alternative purchase path over the native store client: it installs a KZ_InAppObserver
// and connects the client with one template per product. Buying and restoring behave like
// KZ_BillingController's; the service hub does not create this path.
#pragma once
#include <functional>
#include <memory>

#include "core/PurchaseConfigData.h"
#include "store/KZ_InAppObserver.h"

class KZ_InAppController {
  public:
    KZ_InAppController(const PurchaseConfigData& config,
                       std::shared_ptr<ds::NativeStoreClient> client);
    ~KZ_InAppController();
    KZ_InAppController(const KZ_InAppController&) = delete;
    KZ_InAppController& operator=(const KZ_InAppController&) = delete;

    PurchaseConfigData purchaseConfig;
    KZ_InAppObserver& observer() { return *observer_; }

    // Index check, no app-open ad on return, the overlay, the observer's callback, the payment.
    void BuyPack(int idPack, std::function<void(int index)> completion);
    void BuyProductID(const std::string& productId);
    void RestorePurchases();

  private:
    std::shared_ptr<ds::NativeStoreClient> client_;
    std::unique_ptr<KZ_InAppObserver> observer_;
};
