/*
 * Says what each store product gives the player. Register fills the billing controller's two
 * tables, one from grant name to function and one from product index to the name used by default.
 * The grant functions then change the game data, pay coins or remove ads through StoreServices.
 * The grants that unlock single dolls or items save them once, after the last unlock.
 */
#include "store/KZ_StoreGrants.h"

#include "core/KZ_GameData.h"
#include "doll/DollContent.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_StoreConfig.h"
#include "store/StoreServices.h"

void KZ_StoreGrants::Register() {
    KZ_BillingController::Grants& g = KZ_BillingController::grants();
    // Both tables are rebuilt from nothing, so a second call replaces the entries instead of
    // adding to them.
    g.byName.clear();
    g.defaultByIndex.assign(kNoAdsProduct + 1, {});
    for (int i = 0; i < kCoinPackCount; ++i) {
        // The name is made from the reward, so a pack of 500 coins is coin_pack_500. Two packs
        // with the same reward would share one entry, and the later one would win.
        std::string name = "coin_pack_" + std::to_string(kCoinRewards[i]);
        g.byName[name] = [i](int) { CoinPack(i); };
        g.defaultByIndex[i] = name;
    }
    for (int i = 0; i < 3; ++i) {
        g.byName[kOfferKeys[i]] = [i](int) { Offer(i); };
        g.defaultByIndex[kOfferProducts[i]] = kOfferKeys[i];
    }
    g.byName["unlock_all_decore_items"] = [](int) { UnlockAllDecoreItems(); };
    g.defaultByIndex[kUnlockDecoreProduct] = "unlock_all_decore_items";
    g.byName["unlock_all_character_items"] = [](int) { UnlockAllCharacterItems(); };
    g.defaultByIndex[kUnlockCharacterProduct] = "unlock_all_character_items";
    // Without a config the bundle is still registered under product 11, but its grant then does
    // nothing.
    int pack = KZ_StoreConfig::Get() ? KZ_StoreConfig::Get()->packId : 11;
    // The bundle's product comes from data and may lie past the fixed ones: a packId of 20 needs
    // 21 entries. A negative one leaves the bundle reachable by name only.
    if (pack >= static_cast<int>(g.defaultByIndex.size())) g.defaultByIndex.resize(pack + 1);
    g.byName["premium_doll_bundle"] = [](int) { PremiumDollBundle(); };
    if (pack >= 0) g.defaultByIndex[pack] = "premium_doll_bundle";
    g.byName[kNoAdsGrant] = [](int) { NoAds(); };
    // Written last, so this product stays with the no-ads grant even if packId names the same
    // index.
    g.defaultByIndex[kNoAdsProduct] = kNoAdsGrant;
}

void KZ_StoreGrants::CoinPack(int index) {
    if (index < 0 || index >= kCoinPackCount) return;
    int reward = kCoinRewards[index];
    StoreServices::PayCoins(reward);
    StoreServices::LogPurchase("coin_pack_" + std::to_string(reward));
}

bool KZ_StoreGrants::IsPurchasedOffer(int index) {
    if (index < 0 || index >= 3) return false;
    // Offer writes the 1 tested here; an offer never bought reads as 0.
    return ds::PrefsStore::Default().GetInt(kOfferKeys[index], 0) == 1;
}

void KZ_StoreGrants::UnlockPremiumWithRewards(int id) {
    // The doll is unlocked before its content is looked up, so an id missing there still unlocks
    // the doll and only its items are left out. Nothing is saved here; the callers do that after
    // their last doll.
    KZ_GameData::UnlockPremiumCharacter(id);
    const DollContent* dolls = DollContent::GetOrLoad("store");
    const KZ_PremiumCharacterScriptable* doll = dolls ? dolls->FindPremium(id) : nullptr;
    if (!doll) {
        ds::Log::Error("store: no premium doll {} to unlock its items", id);
        return;
    }
    for (const KZ_ItemInfoData& item : doll->rewardItems)
        KZ_GameData::SetCharacterItemUnlock(item.decoreId, item.itemId, true);
}

void KZ_StoreGrants::Offer(int index, bool payOfferCoins) {
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();
    // Without a config the offer gives nothing and is not marked as bought.
    if (index < 0 || index >= 3 || !config) return;
    constexpr int kDress = 11;
    if (index == 0) {
        for (int id : config->offer1RewardSkins) UnlockPremiumWithRewards(id);
    } else if (index == 1) {
        KZ_GameData::SetCharacterItemUnlock(kDress, config->offer2DressId, true);
        // `payOfferCoins` matters to this offer alone; with false the dress is still unlocked but
        // no coins are paid.
        if (payOfferCoins) StoreServices::PayCoins(config->offer2CoinReward);
    } else {
        KZ_GameData::SetCharacterItemUnlock(kDress, config->offer3DressId, true);
        StoreServices::RemoveAds();
    }
    StoreServices::SaveItems();
    // The mark comes last, after the unlocked items are saved.
    ds::PrefsStore::Default().SetInt(kOfferKeys[index], 1);
}

void KZ_StoreGrants::UnlockAllDecoreItems() {
    // One flag stands for all the items, so none is unlocked singly and SaveItems is not called.
    KZ_GameData::SetIsUnlockedAllDecoreItems(true);
    StoreServices::LogPurchase("unlock_all_decore_items");
    StoreServices::LogEvent("user_iap");
}

void KZ_StoreGrants::UnlockAllCharacterItems() {
    // KZ_ShopDailyDeal reads this flag when it wakes and hides the daily deal.
    KZ_GameData::SetIsUnlockedAllCharacterItems(true);
    StoreServices::LogPurchase("unlock_all_character_items");
    StoreServices::LogEvent("user_iap");
    KZ_GameData::SetQuestCountHair(1);
    KZ_GameData::SetQuestCountDress(1);
    KZ_GameData::SetQuestCountSubface(1);
    KZ_GameData::SetQuestCountDailyDeal(1);
}

void KZ_StoreGrants::PremiumDollBundle() {
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();
    // Returning here also skips the purchase log, so a bundle that gave nothing is not recorded as
    // one.
    if (!config) return;
    for (int id : config->comboSkins) UnlockPremiumWithRewards(id);
    StoreServices::SaveItems();
    StoreServices::LogPurchase("premium_doll_bundle");
}

void KZ_StoreGrants::NoAds() {
    StoreServices::RemoveAds();
    StoreServices::LogEvent("iap_purchase", {{"iap_position", "popup_setting"}});
}
