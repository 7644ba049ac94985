/*
 * Starts the no-ads purchase and the restore for screens outside the store page. Both give up
 * silently without a billing controller. Results come back later through callbacks, so success is
 * handled only there.
 */
#include "store/StorePurchases.h"

#include "platform/services/SystemDialogPresenter.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_ParentalGate.h"
#include "store/KZ_StoreGrants.h"
#include "store/StoreServices.h"
#include "ui/localization/KZ_Localization.h"

void StorePurchases::BuyNoAds(std::function<void()> done) {
    if (!StoreServices::Billing()) return;
    // Real money: a grown-up answers the gate first, as on the store page.
    KZ_ParentalGate::AskOn(StoreServices::PopupLayer(), [done] {
        // Looked up again because the gate is answered some time after the first check, and the
        // controller may have gone by then.
        KZ_BillingController* billing = StoreServices::Billing();
        if (!billing) return;
        billing->BuyPack(KZ_StoreGrants::kNoAdsProduct, KZ_StoreGrants::kNoAdsGrant, [done](int) {
            KZ_StoreGrants::NoAds();
            if (done) done();
        });
    });
}

void StorePurchases::RestorePurchases(std::function<void(int count)> finished) {
    KZ_BillingController* billing = StoreServices::Billing();
    if (!billing) return;
    // The handler is installed before the restore starts, so an immediate answer is not missed. It
    // replaces any earlier handler, so only the latest caller's finished runs.
    StoreServices::hooks().restoreFinished = [finished = std::move(finished)](int count) {
        if (finished) finished(count);
        // The player tapped Restore: say how it went, whatever came back.
        ds::SystemDialogPresenter::Current()->ShowNotice(TrText("Restore purchases"),
                                                         RestoreMessage(count), TrText("OK"), {});
    };
    billing->OnRestorePurchase();
}

std::string StorePurchases::RestoreMessage(int count) {
    // Any negative count is treated as a failure, not just -1.
    if (count < 0)
        return TrText("The store could not restore your purchases. Please try again later.");
    if (count == 0) return TrText("There are no purchases to restore on this account.");
    return TrText("Your purchases are restored.");
}
