#include "store/StorePurchases.h"

#include "store/KZ_BillingController.h"
#include "store/KZ_StoreGrants.h"
#include "store/StoreServices.h"

void StorePurchases::BuyNoAds(std::function<void()> done) {
    KZ_BillingController* billing = StoreServices::Billing();
    if (!billing) return;
    billing->BuyPack(KZ_StoreGrants::kNoAdsProduct, KZ_StoreGrants::kNoAdsGrant, [done](int) {
        KZ_StoreGrants::NoAds();
        if (done) done();
    });
}

void StorePurchases::RestorePurchases(std::function<void(int count)> finished) {
    KZ_BillingController* billing = StoreServices::Billing();
    if (!billing) return;
    StoreServices::hooks().restoreFinished = std::move(finished);
    billing->OnRestorePurchase();
}
