// The game's one contact with the store billing service. The service hub makes it in step 7 of
// its start-up; other screens reach it as KZ_ServiceHub::instance->purchaseController().
//
// It registers the products of the purchase configuration (store id = package id + suffix),
// buys a product by its index and runs the buyer's completion only when the store reports the
// purchase as Purchased. What a product grants is the buyer's business; so that a purchase paid
// for just before the game was killed is still granted when the store delivers it again on the
// next start, every buyer also names a grant registered in grants() (the store page registers
// its grants with its scenes; the plain BuyPack uses the product's default grant).
//
// Each transaction grants at most once (KZ_PurchaseLedger); it is finished at the store only
// after its grant ran. A restore grants the non-consumables it brings back that this data folder
// has not granted yet. Store answers may arrive on any thread; they are handled on the main
// thread through the dispatcher.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PurchaseConfigData.h"
#include "platform/services/billing/BillingService.h"

class KZ_BillingController {
  public:
    using Completion = std::function<void(int index)>;

    // Grants by name ("coin_pack_1000", "shop_offer3", ...), run with the product index.
    struct Grants {
        std::unordered_map<std::string, Completion> byName;
        // The grant a product gets when its buyer named none: defaultByIndex[index].
        std::vector<std::string> defaultByIndex;
    };
    static Grants& grants();

    // Stores the config and starts registering its products with `service` (null: the current
    // one of ds::BillingServices).
    explicit KZ_BillingController(const PurchaseConfigData& config,
                                  std::shared_ptr<ds::BillingService> service = nullptr);
    ~KZ_BillingController();
    KZ_BillingController(const KZ_BillingController&) = delete;
    KZ_BillingController& operator=(const KZ_BillingController&) = delete;

    PurchaseConfigData purchaseConfig;
    // The localised prices the store reported, in the order it reported the products.
    std::vector<std::string> listStringPrices;
    // The completion of the most recent BuyPack; replaced by the next one.
    Completion onBuyCoinPackageCallback;

    // Subscribes to the service and registers every product.
    void InitStore();
    // Package id + the product's suffix ("" for an index outside the list).
    std::string GetProductIDWithIndex(int index) const;
    // The localised price of product `index` as the store reported it, or "" before the store
    // answered or for a product it does not know.
    std::string GetPriceWithIndex(int index) const;
    // Starts buying product `idPack` with its default grant; `completion(idPack)` runs only on a
    // Purchased report. An index outside the list does nothing.
    void BuyPack(int idPack, Completion completion);
    // The same with the grant `grantName` standing for `completion` after a restart.
    void BuyPack(int idPack, const std::string& grantName, Completion completion);
    // Asks the service to buy one unit of `productId`.
    void BuyProductID(const std::string& productId);
    // Starts a restore of the non-consumables (the settings popup's restore button).
    void OnRestorePurchase();
    void DisplayLoading(bool isShowed) { DisplayLoadingOverlay(isShowed); }
    // Shows or hides the loading overlay (LoadingController) when there is one.
    static void DisplayLoadingOverlay(bool isShowed);
    // Whether the store answered the registration.
    bool IsInitialized() const { return initialized_; }

    // ---- store answers (main thread) ----------------------------------------------------------
    void OnInitializeStoreComplete(const ds::BillingInitResult* result, const std::string& error);
    void OnTransactionStateChange(const std::vector<ds::BillingTransaction>& result);
    void OnRestorePurchasesComplete(const ds::BillingRestoreResult* result,
                                    const std::string& error);

    // Runs for a Deferred report (the store page says that a parent must approve).
    std::function<void(int index)> onDeferred;

  private:
    std::vector<int> IndexesOf(const std::string& productId) const;
    bool IsNonConsumable(int index) const;
    void Grant(int index, const ds::BillingTransaction& t, bool useLiveCallback);
    void LogValidatePurchaseEvent(int index, const ds::BillingTransaction& t);

    std::shared_ptr<ds::BillingService> service_;
    // Read by the queued store answers, which outlive nothing: reset in the destructor.
    std::shared_ptr<KZ_BillingController*> alive_;
    std::unordered_map<std::string, std::string> prices_;  // store id -> localised price
    std::unordered_map<std::string, double> priceValues_;
    std::unordered_map<std::string, std::string> currencies_;
    int liveIndex_ = -1;  // the product the live callback was set for
    bool initialized_ = false;
};
