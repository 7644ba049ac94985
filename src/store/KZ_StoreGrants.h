// What each store product gives, the part that must happen even when no store screen is open:
// a purchase delivered again after a restart, a late approval, a restore. The store's screens
// call the same functions and add their own views (popups, refreshed sections) around them.
//
// Grant names are the products' item names: "coin_pack_<coins>", "shop_offer1..3",
// "unlock_all_decore_items", "unlock_all_character_items", "premium_doll_bundle", and
// "no_ads" for the settings popup's no-ads purchase.
#pragma once
#include <string>

class KZ_StoreGrants {
  public:
    // Product indexes of the purchase configuration.
    static constexpr int kCoinPackCount = 6;
    static constexpr int kCoinRewards[kCoinPackCount] = {1000, 2500, 7500, 17500, 40000, 125000};
    static constexpr int kOfferProducts[3] = {6, 7, 8};
    static constexpr int kUnlockDecoreProduct = 9;
    static constexpr int kUnlockCharacterProduct = 10;
    // The settings popup's no-ads: a product of its own, owned for good, so that a restore on
    // a new device brings it back (the first coin pack, a consumable, never would).
    static constexpr int kNoAdsProduct = 12;
    // Preference keys of the offers (1 = bought).
    static constexpr const char* kOfferKeys[3] = {"shop_offer1", "shop_offer2", "shop_offer3"};
    static constexpr const char* kNoAdsGrant = "no_ads";

    // Registers every grant and each product's default with KZ_BillingController::grants().
    static void Register();

    // Coin pack `index` (0-5): pays its coins and logs "iap_purchase" "coin_pack_<coins>".
    static void CoinPack(int index);
    // Offer `index` (0-2): its dolls / dress (+coins) / dress + no ads, then its key := 1.
    // `payOfferCoins` false: offer 2's coins are left to the caller (the store pays them 2 s
    // later, after the dress popup).
    static void Offer(int index, bool payOfferCoins = true);
    static bool IsPurchasedOffer(int index);
    // Every photo-studio item / every doll item (the quest counters of Part 7 complete).
    static void UnlockAllDecoreItems();
    static void UnlockAllCharacterItems();
    // The doll bundle's premium dolls and all their items.
    static void PremiumDollBundle();
    // The settings popup's no-ads purchase.
    static void NoAds();
    // Unlocks premium doll `id` and stores every one of its reward items as unlocked; the
    // caller saves the item record.
    static void UnlockPremiumWithRewards(int id);
};
