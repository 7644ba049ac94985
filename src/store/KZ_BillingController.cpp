/*
 * Carries purchases from a buy request to a granted and finished transaction. InitStore subscribes
 * to the service and registers the products; BuyPack records who is buying and what to grant, then
 * asks for the payment. The answers are queued to the main thread, where OnTransactionStateChange
 * sorts them by state and Grant runs the live completion or a named grant. The ledger ties these
 * steps together: it remembers pending grant names by product index and granted transactions by
 * id, so repeated reports do not pay out twice.
 */
#include "store/KZ_BillingController.h"

#include <utility>

#include "platform/device/Device.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "platform/services/billing/BillingServices.h"
#include "store/KZ_PurchaseLedger.h"
#include "store/StoreServices.h"
#include "ui/popup/LoadingController.h"

// Created on first use and shared by all controllers, so grants can be registered before a
// controller exists.
KZ_BillingController::Grants& KZ_BillingController::grants() {
    static Grants g;
    return g;
}

KZ_BillingController::KZ_BillingController(const PurchaseConfigData& config,
                                           std::shared_ptr<ds::BillingService> service)
    : purchaseConfig(config),
      service_(service ? std::move(service) : ds::BillingServices::Get().service),
      alive_(std::make_shared<KZ_BillingController*>(this)) {
    // Comes last because the callbacks set up here need both service_ and alive_.
    InitStore();
}

// Empties the shared slot first, so answers already queued find null and do nothing, then detaches
// the callbacks. The slot has no lock, so destruction belongs on the main thread, where the queued
// answers read it.
KZ_BillingController::~KZ_BillingController() {
    *alive_ = nullptr;
    if (service_) service_->SetCallbacks({});
}

void KZ_BillingController::InitStore() {
    if (!service_) {
        ds::Log::Error("purchases: no billing service; nothing can be bought this run");
        return;
    }
    // Store answers come on the store's threads; the game state changes on the main thread.
    std::weak_ptr<KZ_BillingController*> weak = alive_;
    // Wraps a handler for the main thread. The queued task holds only a weak pointer and checks it
    // when it runs, not when it is queued, since the controller may be destroyed in between.
    auto onMain = [weak](std::function<void(KZ_BillingController&)> fn) {
        ds::MainThreadDispatcher::Instance().Enqueue([weak, fn = std::move(fn)] {
            if (auto self = weak.lock(); self && *self) fn(**self);
        });
    };
    ds::BillingCallbacks callbacks;
    // The result is copied because the queued task runs after this callback has returned, when the
    // service's pointer may no longer be valid. The restore callback does the same.
    callbacks.initialized = [onMain](const ds::BillingInitResult* r, const std::string& e) {
        std::optional<ds::BillingInitResult> copy;
        if (r) copy = *r;
        onMain([copy, e](KZ_BillingController& c) {
            c.OnInitializeStoreComplete(copy ? &*copy : nullptr, e);
        });
    };
    callbacks.transactions = [onMain](const std::vector<ds::BillingTransaction>& list) {
        onMain([list](KZ_BillingController& c) { c.OnTransactionStateChange(list); });
    };
    callbacks.restored = [onMain](const ds::BillingRestoreResult* r, const std::string& e) {
        std::optional<ds::BillingRestoreResult> copy;
        if (r) copy = *r;
        onMain([copy, e](KZ_BillingController& c) {
            c.OnRestorePurchasesComplete(copy ? &*copy : nullptr, e);
        });
    };
    // Set before Initialize, so that an answer arriving during that call already has a receiver.
    service_->SetCallbacks(std::move(callbacks));

    std::vector<ds::BillingProductDefinition> defs;
    for (size_t i = 0; i < purchaseConfig.serviceProducts.size(); ++i) {
        std::string id = GetProductIDWithIndex(static_cast<int>(i));
        // The cast carries the number over unchanged, so the configuration's product types must
        // keep the same values as ds::BillingProductType.
        defs.push_back({id, static_cast<ds::BillingProductType>(
                                purchaseConfig.serviceProducts[i].productType)});
        ds::Log::Info("AddProductToInit: {}", id);
    }
    service_->Initialize(defs);
}

std::string KZ_BillingController::GetProductIDWithIndex(int index) const {
    // The full id is a plain concatenation with no separator added: package "a.b" and suffix ".c"
    // give "a.b.c".
    if (index < 0 || index >= static_cast<int>(purchaseConfig.serviceProducts.size())) return {};
    return ds::Application::identifier() + purchaseConfig.serviceProducts[index].productID;
}

std::string KZ_BillingController::GetPriceWithIndex(int index) const {
    auto it = prices_.find(GetProductIDWithIndex(index));
    return it == prices_.end() ? std::string() : it->second;
}

void KZ_BillingController::BuyPack(int idPack, Completion completion) {
    std::string grant;
    auto& defaults = grants().defaultByIndex;
    // An index without a default leaves the name empty; the other overload then checks the index
    // against the product list.
    if (idPack >= 0 && idPack < static_cast<int>(defaults.size())) grant = defaults[idPack];
    BuyPack(idPack, grant, std::move(completion));
}

void KZ_BillingController::BuyPack(int idPack, const std::string& grantName,
                                   Completion completion) {
    // Returns before anything changes, so a bad index shows no overlay and leaves the previous
    // buyer's completion in place.
    if (idPack < 0 || idPack >= static_cast<int>(purchaseConfig.serviceProducts.size())) return;
    // Coming back from the store's sheet is not a return from outside: no app-open ad.
    StoreServices::SetAdShowed();
    DisplayLoading(true);
    onBuyCoinPackageCallback = std::move(completion);
    // Kept together with the completion: Grant runs it only for this index, so a late report for
    // another product does not reach the wrong buyer.
    liveIndex_ = idPack;
    // Recorded before the payment is requested, so the grant name is already in the ledger if the
    // game stops while the store's sheet is open.
    if (!grantName.empty()) {
        KZ_PurchaseLedger::SetPendingGrant(idPack, grantName);
    } else {
        // Removes a name left by an earlier attempt at this product, which would otherwise take
        // precedence over the default grant.
        KZ_PurchaseLedger::ClearPendingGrant(idPack);
    }
    BuyProductID(GetProductIDWithIndex(idPack));
}

void KZ_BillingController::BuyProductID(const std::string& productId) {
    ds::Log::Info("Start Buying: {}", productId);
    if (service_) service_->Purchase(productId);
}

void KZ_BillingController::OnRestorePurchase() {
    StoreServices::SetAdShowed();
    DisplayLoading(true);
    if (service_) service_->RestorePurchases();
}

void KZ_BillingController::DisplayLoadingOverlay(bool isShowed) {
    LoadingController* loading = LoadingController::instance();
    if (!loading) return;
    if (isShowed) {
        loading->OnShow();
    } else {
        loading->OnHide();
    }
}

void KZ_BillingController::OnInitializeStoreComplete(const ds::BillingInitResult* result,
                                                     const std::string& error) {
    // An error counts as failure even when a result comes with it; prices and the initialized flag
    // then stay as they were.
    if (!error.empty() || !result) {
        ds::Log::Error("Store initialization failed with error. Error: {}",
                       error.empty() ? "no result" : error);
        return;
    }
    initialized_ = true;
    ds::Log::Info("Store initialized successfully.");
    ds::Log::Info("Total products fetched: {}", result->products.size());
    ds::Log::Info("Below are the available products:");
    // The list is rebuilt to match this answer, whereas the maps below are updated by id and keep
    // entries for products it does not mention.
    listStringPrices.clear();
    for (size_t k = 0; k < result->products.size(); ++k) {
        const ds::BillingProduct& p = result->products[k];
        listStringPrices.push_back(p.localizedPrice);
        prices_[p.id] = p.localizedPrice;
        priceValues_[p.id] = p.price;
        currencies_[p.id] = p.currencyCode;
        ds::Log::Info("[{}]: {}", k, p.id);
    }
    ds::Log::Info("Total invalid products: {}", result->invalidProductIds.size());
    if (!result->invalidProductIds.empty()) {
        ds::Log::Info("Here are the invalid product ids:");
        for (size_t k = 0; k < result->invalidProductIds.size(); ++k)
            ds::Log::Info("[{}]: {}", k, result->invalidProductIds[k]);
    }
    // Sent only after all the price maps are filled, so listeners that read prices back get the
    // new ones.
    StoreServices::PricesChanged();
}

// Returns a list because two configuration entries may share a store id: if entries 1 and 4 do,
// both indexes come back. An unknown id gives an empty list.
std::vector<int> KZ_BillingController::IndexesOf(const std::string& productId) const {
    std::vector<int> out;
    for (size_t i = 0; i < purchaseConfig.serviceProducts.size(); ++i)
        if (GetProductIDWithIndex(static_cast<int>(i)) == productId)
            out.push_back(static_cast<int>(i));  // exact, case-sensitive
    return out;
}

// Does no range check; the index must come from IndexesOf or be known to lie within the product
// list.
bool KZ_BillingController::IsNonConsumable(int index) const {
    return purchaseConfig.serviceProducts[index].productType != ProductTypeIAP::Consumable;
}

void KZ_BillingController::OnTransactionStateChange(
    const std::vector<ds::BillingTransaction>& result) {
    for (const ds::BillingTransaction& t : result) {
        const std::string& id = t.productId;
        switch (t.state) {
            case ds::BillingTransactionState::Failed:
                ds::Log::Info("Buy product with id:{} failed with error. Error: {}", id, t.error);
                break;
            case ds::BillingTransactionState::Purchased: {
                ds::Log::Info("Buy product with id:{} finished successfully.", id);
                std::vector<int> indexes = IndexesOf(id);
                // Checked here as well as in Grant, because Grant returns silently for a known
                // transaction, while this path must still finish it at the store to stop further
                // deliveries.
                if (KZ_PurchaseLedger::IsGranted(t.transactionId)) {
                    // The same transaction reported again (a duplicate or a late report).
                    ds::Log::Info("purchases: {} was granted before; nothing more",
                                  t.transactionId);
                    if (service_) service_->FinishTransaction(t.transactionId);
                    break;
                }
                if (indexes.empty()) {
                    ds::Log::Warn("purchases: {} is not a product of this game", id);
                    // Neither granted nor finished, so the transaction stays open at the store.
                    break;
                }
                // When several indexes share the id, the first successful grant marks the
                // transaction and Grant turns the remaining ones away.
                for (int index : indexes) Grant(index, t, true);
                break;
            }
            case ds::BillingTransactionState::Restored: {
                // Only what is owned for good comes back, and only once per purchase.
                const std::string& original =
                    t.originalTransactionId.empty() ? t.transactionId : t.originalTransactionId;
                // The original id is the ledger key, as a restore can carry a new transaction id.
                // If purchase T1 comes back as T9, the ledger is asked about T1, so a later return
                // as T12 is also recognised.
                if (KZ_PurchaseLedger::IsGranted(original)) break;
                for (int index : IndexesOf(id)) {
                    if (!IsNonConsumable(index)) continue;
                    ds::BillingTransaction restored = t;
                    // Grant marks the id it finds in the transaction, so the copy must carry the
                    // original one for the check above to work next time.
                    restored.transactionId = original;
                    Grant(index, restored, false);
                }
                break;
            }
            case ds::BillingTransactionState::Deferred:
                // Nothing is granted or finished while approval is pending; a later Purchased
                // report does both.
                for (int index : IndexesOf(id))
                    if (onDeferred) onDeferred(index);
                break;
            default:
                break;
        }
        ds::Log::Info("Buy product with id:{} . State: {}", id, ds::ToString(t.state));
    }
    ds::Log::Info("OnTransactionStateChange");
    // Runs once after the whole batch and for every outcome, so failed and deferred purchases also
    // take the overlay down.
    DisplayLoading(false);
}

// Grants one transaction for one product index, choosing the waiting buyer's completion first,
// then the pending name, then the default. Only a grant that ran is recorded; a missing one leaves
// the ledger untouched.
void KZ_BillingController::Grant(int index, const ds::BillingTransaction& t, bool useLiveCallback) {
    if (KZ_PurchaseLedger::IsGranted(t.transactionId)) return;
    bool granted = false;
    if (useLiveCallback && index == liveIndex_ && onBuyCoinPackageCallback) {
        // Kept after use: a later report of another transaction of this product runs it again.
        Completion callback = onBuyCoinPackageCallback;
        // Called through a copy, so a completion that starts another BuyPack can replace the
        // member while this one is still running.
        callback(index);
        granted = true;
    } else {
        // No buyer waiting for this product (a redelivery after a restart, an approval that came
        // late, a restore): the grant its buyer named, else the product's default.
        std::string name = KZ_PurchaseLedger::PendingGrant(index);
        auto& g = grants();
        // A stored name wins even if no grant is registered under it; the default is used only
        // when the name is empty.
        if (name.empty() && index < static_cast<int>(g.defaultByIndex.size()))
            name = g.defaultByIndex[index];
        auto it = g.byName.find(name);
        if (it != g.byName.end() && it->second) {
            it->second(index);
            granted = true;
        } else {
            // Left unfinished, so the store brings it again once a grant exists.
            ds::Log::Error("purchases: no grant for product {} ('{}'); kept for later", index,
                           name);
        }
    }
    if (!granted) return;
    // Marked before the store is told to finish. If the game stops between the two, the next
    // delivery is recognised as granted and only finished.
    KZ_PurchaseLedger::MarkGranted(t.transactionId);
    KZ_PurchaseLedger::ClearPendingGrant(index);
    // A restored copy keeps its Restored state, so it is neither tracked as a new sale nor
    // finished here.
    if (t.state == ds::BillingTransactionState::Purchased) LogValidatePurchaseEvent(index, t);
    if (service_ && t.state == ds::BillingTransactionState::Purchased)
        service_->FinishTransaction(t.transactionId);
}

void KZ_BillingController::LogValidatePurchaseEvent(int index, const ds::BillingTransaction& t) {
    try {
        auto attribution = ds::GameServices::Get().attribution;
        if (!attribution) return;
        std::string id = GetProductIDWithIndex(index);
        ds::PurchaseValidation v;
        v.signature = t.transactionId;
        v.purchaseData = t.receipt;
        auto price = priceValues_.find(id);
        // std::to_string writes six decimals, so 4.99 is sent as "4.990000". A product whose price
        // was never reported is sent as "0", with "USD" if the currency is missing too.
        v.price = price == priceValues_.end() ? "0" : std::to_string(price->second);
        auto currency = currencies_.find(id);
        v.currency = currency == currencies_.end() ? "USD" : currency->second;
        attribution->ValidateAndTrackPurchase(v);
    } catch (...) {
        // The attribution SDK's own errors never reach the purchase.
    }
}

// Only reports the end of a restore; the items themselves are granted through the transaction
// reports.
void KZ_BillingController::OnRestorePurchasesComplete(const ds::BillingRestoreResult* result,
                                                      const std::string& error) {
    if (!error.empty() || !result) {
        ds::Log::Error("Request to restore purchases failed with error. Error: {}",
                       error.empty() ? "no result" : error);
    } else {
        ds::Log::Info("Request to restore purchases finished successfully.");
        ds::Log::Info("Total restored products: {}", result->restoredProductIds.size());
        for (size_t k = 0; k < result->restoredProductIds.size(); ++k)
            ds::Log::Info("[{}]: {}", k, result->restoredProductIds[k]);
    }
    DisplayLoading(false);
    // Passes -1 when there is no result, which keeps that case apart from 0, a restore that
    // brought nothing back.
    StoreServices::RestoreFinished(result ? static_cast<int>(result->restoredProductIds.size())
                                          : -1);
}
