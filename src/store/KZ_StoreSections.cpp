/*
 * Sells the store page's real-money products and updates the page afterwards. A tap logs the
 * checkout and goes through Buy, which hands the purchase to the store popup to ask first; the
 * grant runs only in the billing completion. That completion can arrive when the page is already
 * gone, so it holds ds::Ref handles and tests them before touching a view, while the lasting grant
 * runs either way. When enabled, and after a purchase that removes a card, the offer and bundle
 * sections work out again which cards to show, restack them and have the popup refit.
 */
#include "store/KZ_StoreSections.h"

#include <utility>

#include "core/KZ_GameData.h"
#include "doll/DollContent.h"
#include "platform/render/Sprite.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_StoreConfig.h"
#include "store/KZ_StoreGrants.h"
#include "store/StoreServices.h"

namespace {

// Stacks the shown cards of a section from the top (below its title) and sizes the section to
// them, so a bought offer or bundle leaves no gap.
void Stack(ds::View* section, const std::vector<ds::View*>& cards, float step) {
    // y is the top edge of the next card and starts 90 down to clear the title. With step 300,
    // three shown cards end at y = -990, so the section becomes 990 high; with one of them hidden
    // it becomes 690. The step does not depend on card height, so a card taller than the step
    // would overlap the next one.
    float y = -90;
    for (ds::View* card : cards) {
        if (!card || !card->activeSelf()) continue;
        card->SetAnchoredPosition({card->anchoredPosition().x, y - card->sizeDelta().y * 0.5f});
        y -= step;
    }
    if (auto* le = section->GetComponent<ds::LayoutElement>()) le->preferredHeight = -y;
    section->SetSizeDelta({section->sizeDelta().x, -y});
}

// The price text the store reported for `product`, else `fallback`.
std::string PriceText(int product, const std::string& fallback) {
    // An empty string stands for both cases, no controller and no price reported yet, so one test
    // picks the fallback.
    KZ_BillingController* billing = StoreServices::Billing();
    std::string p = billing ? billing->GetPriceWithIndex(product) : "";
    return p.empty() ? fallback : p;
}

// The purchase is wrapped in a closure because the popup may run it later, after its question is
// answered. The controller is therefore looked up inside the closure and not captured, and product
// and completion are held by value.
void Buy(KZ_PopupStore* store, int product, std::function<void(int)> completion) {
    auto go = [product, completion] {
        if (KZ_BillingController* billing = StoreServices::Billing())
            billing->BuyPack(product, completion);
    };
    if (store) {
        store->AskThenBuy(go);
    } else {
        go();
    }
}

}  // namespace

void KZ_ShopCoinPack::RefreshPrices() {
    for (size_t i = 0; i < txtPrices.size() && i < listPrices.size(); ++i)
        if (ds::Text* t = txtPrices[i].get())
            t->SetText(PriceText(indexPurchaseId[i], "$" + listPrices[i]));
}

void KZ_ShopCoinPack::OnBuyCoinPack(int index) {
    // index is a position in this section's lists, not a product number; a bad one leaves before
    // anything is logged or bought.
    if (index < 0 || index >= static_cast<int>(coinRewards.size())) return;
    int reward = coinRewards[index];
    StoreServices::LogCheckout("coin_pack_" + std::to_string(reward));
    // The reference is copied so that the completion does not need this section, which may be
    // destroyed before the store answers.
    ds::Ref<KZ_PopupStore> store = popupStore;
    Buy(store.get(), indexPurchaseId[index], [index, store](int) {
        KZ_StoreGrants::CoinPack(index);
        if (store) store->RefreshCoin();
    });
}

bool KZ_ShopOffer::IsPurchasedOffer(int index) const {
    return KZ_StoreGrants::IsPurchasedOffer(index);
}

void KZ_ShopOffer::UpdateView() {
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        // Ownership is read from the stored grant each time, so an offer granted outside this page
        // also disappears at the next update.
        bool show = !IsPurchasedOffer(i);
        any = any || show;
        if (ds::View* v = listOfferObjs[i].get()) v->SetActive(show);
        if (ds::Text* t = txtPrices[i].get())
            t->SetText(PriceText(indexPurchaseId[i], i == 0   ? "$4.99"
                                                     : i == 1 ? "$2.99"
                                                              : "$3.99"));
    }
    // The cards must be switched on or off before this call, because Stack skips inactive ones and
    // sizes the section from the rest.
    Stack(view(), {listOfferObjs[0].get(), listOfferObjs[1].get(), listOfferObjs[2].get()}, 300);
    if (!any) view()->SetActive(false);
    if (KZ_PopupStore* store = popupStore.get()) store->RefitLater(0.2f);
}

void KZ_ShopOffer::OnBuyOffer(int index) {
    if (index < 0 || index >= 3) return;
    static const char* kNames[3] = {"shop_offer2", "shop_offer1", "shop_offer3"};
    StoreServices::LogCheckout(kNames[index]);
    ds::Ref<KZ_ShopOffer> self = this;
    Buy(popupStore.get(), indexPurchaseId[index], [self, index](int) {
        // With the section alive, the full path shows the popups and delays offer 2's coins.
        if (KZ_ShopOffer* me = self.get()) {
            me->OnBuySuccess(index);
        } else {
            // With no section left to run the delayed payment, the default argument makes the
            // grant pay offer 2's coins at once.
            KZ_StoreGrants::Offer(index);
        }
    });
}

// The picture of doll item `item` of `category`, or null.
static const ds::Sprite* DollSprite(int category, int item) {
    const DollContent* dolls = DollContent::GetOrLoad("store");
    const std::string* name = dolls ? dolls->decoreConfig.SpriteName(category, item) : nullptr;
    return name ? ds::Sprites::Get(*name) : nullptr;
}

void KZ_ShopOffer::OnBuySuccess(int index) {
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();
    // What was bought, shown at once: the dolls' gift, or the dress (offer 3: then no ads).
    if (index == 0) {
        StoreServices::ShowReceiveItem(ds::Sprites::Get("ui/store_gift"));
    } else if (config) {
        StoreServices::ShowReceiveItem(
            DollSprite(11, index == 1 ? config->offer2DressId : config->offer3DressId));
    }
    if (index == 2) {
        // Once the dress popup is closed, the no-ads picture follows (one time).
        InvokeRepeating("ShowNoAdsReward", 0.2f, 0.2f, [this] {
            // Checked every 0.2 s until the dress popup closes, then the timer cancels itself so
            // the second picture shows once. Only this picture depends on the timer; the grant
            // below does not wait for it.
            if (StoreServices::IsReceiveItemShowing()) return;
            CancelInvoke("ShowNoAdsReward");
            StoreServices::ShowReceiveItem(ds::Sprites::Get("ui/store_noads"));
        });
    }
    // Offer 2's coins come after the dress popup, 2 s later.
    KZ_StoreGrants::Offer(index, index != 1);
    if (index == 1 && config) {
        // The amount is kept in a member, not in the timer's closure, so that OnDestroy can still
        // pay it if the timer never fires.
        pendingOfferCoins_ += config->offer2CoinReward;
        Invoke("PayOffer2", 2.0f, [this] {
            // Taking the amount and zeroing it in one step means that either this timer or
            // OnDestroy pays it, never both.
            int coins = std::exchange(pendingOfferCoins_, 0);
            if (coins > 0) StoreServices::PayCoins(coins);
            if (KZ_PopupStore* store = popupStore.get()) store->RefreshCoin();
        });
    }
    StoreServices::LogPurchase(KZ_StoreGrants::kOfferKeys[index]);
    UpdateView();
}

void KZ_ShopOffer::OnDestroy() {
    int coins = std::exchange(pendingOfferCoins_, 0);
    // Added straight to the balance, with no coin popup while the section is being torn down.
    if (coins > 0) KZ_GameData::SetCoin(KZ_GameData::coin() + coins);
}

void KZ_PopupStoreIAP::RefreshStore() {
    bool decore = !KZ_GameData::isUnlockedAllDecoreItems();
    bool doll = !KZ_GameData::isUnlockedAllCharacterItems();
    if (ds::View* v = objPackDecoreItems.get()) v->SetActive(decore);
    if (ds::View* v = objPackCharacterItems.get()) v->SetActive(doll);
    if (ds::Text* t = txtPrices[0].get()) t->SetText(PriceText(listPurchaseIds[0], "$4.99"));
    if (ds::Text* t = txtPrices[1].get()) t->SetText(PriceText(listPurchaseIds[1], "$9.99"));
    Stack(view(), {objPackDecoreItems.get(), objPackCharacterItems.get()}, 280);
    // With both bundles owned the section would be an empty title, so it is hidden as a whole.
    if (!decore && !doll) view()->SetActive(false);
}

void KZ_PopupStoreIAP::OnBuyPackage(int index) {
    if (index < 0 || index > 1) return;
    StoreServices::LogCheckout(index == 0 ? "unlock_all_decore_items"
                                          : "unlock_all_character_items");
    ds::Ref<KZ_PopupStoreIAP> self = this;
    Buy(popupStore.get(), listPurchaseIds[index], [self, index](int) {
        // The grant comes before the check for a live section, so closing the page cannot lose the
        // purchase.
        if (index == 0) {
            KZ_StoreGrants::UnlockAllDecoreItems();
        } else {
            KZ_StoreGrants::UnlockAllCharacterItems();
        }
        StoreServices::ShowReceiveItem(
            ds::Sprites::Get(index == 0 ? "ui/store_stickers" : "ui/store_wardrobe"));
        KZ_PopupStoreIAP* me = self.get();
        if (!me) return;
        // Every doll item owned: nothing is left to sell in the daily deal.
        if (index == 1)
            if (ds::View* deal = me->objDaildeal.get()) deal->SetActive(false);
        // RefreshStore sets the section's new height first; the refit that follows depends on it.
        me->RefreshStore();
        if (KZ_PopupStore* store = me->popupStore.get()) store->RefitLater(0.03f);
    });
}

void KZ_StoreSkinCombo::OnEnable() {
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();
    // The bundle counts as owned only if every doll in it has a count of at least 3: counts 3, 3,
    // 3 hide it, while 3, 3, 2 keep it on sale. Without a configuration ownership can't be judged,
    // so it stays visible.
    bool owned = config != nullptr;
    if (config)
        for (int id : config->comboSkins)
            owned = owned && KZ_GameData::GetAdCountWardrobeCell(id) >= 3;
    if (ds::Text* t = txtPrice.get()) t->SetText(PriceText(packId, "$6.99"));
    if (owned) view()->SetActive(false);
}

void KZ_StoreSkinCombo::OnTapped() {
    StoreServices::LogCheckout("premium_doll_bundle");
    ds::Ref<KZ_StoreSkinCombo> self = this;
    Buy(popupStore.get(), packId, [self](int) {
        KZ_StoreGrants::PremiumDollBundle();
        StoreServices::ShowReceiveItem(ds::Sprites::Get("ui/store_wardrobe"));
        if (KZ_StoreSkinCombo* me = self.get()) me->view()->SetActive(false);
    });
}
