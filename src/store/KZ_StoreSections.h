// The store page's real-money sections. Each buys through the purchase controller after the
// parental gate, grants in the completion only (KZ_StoreGrants does the lasting part) and logs
// "iap_checkout" before and "iap_purchase" after.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "store/KZ_PopupStore.h"

// Six coin packs.
class KZ_ShopCoinPack : public ds::ComponentT<KZ_ShopCoinPack> {
  public:
    ds::Ref<KZ_PopupStore> popupStore;
    std::vector<int> coinRewards{1000, 2500, 7500, 17500, 40000, 125000};
    std::vector<int> indexPurchaseId{0, 1, 2, 3, 4, 5};
    std::vector<std::string> listPrices{"0.99", "1.99", "4.99", "9.99", "19.99", "49.99"};
    std::array<ds::Ref<ds::Text>, 6> txtPrices;

    void OnBuyCoinPack(int index);
    // The store's own price texts when it reported them, else the listed ones.
    void RefreshPrices();
    void OnEnable() override { RefreshPrices(); }
};

// Three one-time offers; each disappears for good once bought.
class KZ_ShopOffer : public ds::ComponentT<KZ_ShopOffer> {
  public:
    ds::Ref<KZ_PopupStore> popupStore;
    std::array<ds::Ref<ds::View>, 3> listOfferObjs;
    std::array<ds::Ref<ds::Text>, 3> txtPrices;
    std::vector<int> indexPurchaseId{6, 7, 8};

    void OnBuyOffer(int index);
    void OnBuySuccess(int index);
    bool IsPurchasedOffer(int index) const;
    void UpdateView();
    void OnEnable() override { UpdateView(); }
    // Offer 2's coins still waiting for their 2 s are paid now, so leaving the page (or the
    // scene) right after the purchase never loses them.
    void OnDestroy() override;

  private:
    int pendingOfferCoins_ = 0;
};

// The unlock-all bundles: every photo-studio item (product 9), every doll item (product 10).
class KZ_PopupStoreIAP : public ds::ComponentT<KZ_PopupStoreIAP> {
  public:
    ds::Ref<KZ_PopupStore> popupStore;
    ds::Ref<ds::View> objPackDecoreItems, objPackCharacterItems, objDaildeal;
    std::array<ds::Ref<ds::Text>, 2> txtPrices;
    std::vector<int> listPurchaseIds{9, 10};

    void RefreshStore();
    void OnBuyPackage(int index);
    void OnEnable() override { RefreshStore(); }
};

// The premium-doll bundle.
class KZ_StoreSkinCombo : public ds::ComponentT<KZ_StoreSkinCombo> {
  public:
    ds::Ref<KZ_PopupStore> popupStore;
    ds::Ref<ds::Text> txtPrice;
    int packId = 11;
    void OnTapped();
    // Hidden once every doll of the bundle is owned.
    void OnEnable() override;
};

// The coin-reward popup's amount text (the user data manager fills it).
class KZ_PopupCoinReward : public ds::ComponentT<KZ_PopupCoinReward> {
  public:
    ds::Ref<ds::Text> txtCoinValue;
};
