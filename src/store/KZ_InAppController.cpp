/*
 * Sends purchases and restores to a native store client and leaves its answers to the observer.
 * The constructor installs the observer and connects; BuyPack hands it the completion before
 * adding the payment.
 */
#include "store/KZ_InAppController.h"

#include "platform/log/Log.h"
#include "store/KZ_BillingController.h"
#include "store/StoreServices.h"

KZ_InAppController::KZ_InAppController(const PurchaseConfigData& config,
                                       std::shared_ptr<ds::NativeStoreClient> client)
    : purchaseConfig(config),
      client_(std::move(client)),
      observer_(std::make_unique<KZ_InAppObserver>(config, client_.get())) {
    // The observer is built even without a client, so observer() stays valid while payments and
    // restores do nothing.
    if (!client_) return;
    // Must precede Connect, so transactions delivered during connection are not missed.
    client_->SetTransactionObserver(observer_.get());
    std::vector<ds::NativeProductTemplate> templates;
    for (const ServiceProduct& p : config.serviceProducts)
        templates.push_back({KZ_InAppObserver::GetID(p.productID),
                             static_cast<ds::BillingProductType>(p.productType)});
    client_->Connect(templates);
}

KZ_InAppController::~KZ_InAppController() {
    // The client is shared and may outlive this object, so it must let go of the observer before
    // that is destroyed.
    if (client_) client_->SetTransactionObserver(nullptr);
}

void KZ_InAppController::BuyPack(int idPack, std::function<void(int)> completion) {
    if (idPack < 0 || idPack >= static_cast<int>(purchaseConfig.serviceProducts.size())) return;
    StoreServices::SetAdShowed();
    KZ_BillingController::DisplayLoadingOverlay(true);
    observer_->onBuyCoinPackageCallback = std::move(completion);
    BuyProductID(KZ_InAppObserver::GetID(purchaseConfig.serviceProducts[idPack].productID));
}

void KZ_InAppController::BuyProductID(const std::string& productId) {
    ds::Log::Info("Start Buying: {}", productId);
    if (client_) client_->AddPayment(productId);
}

void KZ_InAppController::RestorePurchases() {
    StoreServices::SetAdShowed();
    KZ_BillingController::DisplayLoadingOverlay(true);
    if (client_) client_->RestoreCompletedTransactions();
}
