/*
 * Gathers what the collection's screens need from the game's singletons and services. The hub
 * instances are fetched again on each call and may be null, so the helpers fall back to defaults,
 * a null result or doing nothing. A purchase runs through Pay, which goes to OfferMoreCoins when
 * it refuses, and that tries the store offer before the notice. Unlocking reward items and saving
 * the record are separate steps here.
 */
#include "collection/CollectionKit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "collection/KZ_CollectionHolders.h"
#include "core/KZ_GameData.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DecorePagePrefabs.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_ConfigValues.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

void CollectionKit::ShowVideo(const std::string& place, std::function<void()> rewarded) {
    // Some networks report a reward twice (a late server callback after the client one): the
    // second report must not pay again.
    auto granted = std::make_shared<bool>(false);
    // The flag is shared because std::function may copy the callback, and copies must see the same
    // flag. It is set before the reward runs, so a report arriving during the reward is ignored
    // too.
    DollMakerServices::ShowVideo(place, [granted, rewarded = std::move(rewarded)] {
        if (*granted) return;
        *granted = true;
        if (rewarded) rewarded();
    });
}

KZ_AnalyticsEventManager* CollectionKit::Analytics() {
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    return hub ? hub->analyticsEvent() : nullptr;
}

void CollectionKit::Log(const std::string& event, const std::string& param, int value) {
    if (param.empty()) {
        DollMakerServices::LogEvent(event);
        return;
    }
    // Without a hub the event is dropped; the parameterless form above does not need one.
    if (KZ_AnalyticsEventManager* a = Analytics()) a->LogEvent(event, param, value);
}

void CollectionKit::LogText(const std::string& event, const std::string& param,
                            const std::string& value) {
    DollMakerServices::LogEvent(event, {{param, value}});
}

const KZ_ConfigValues& CollectionKit::Config() {
    static const KZ_ConfigValues defaults;
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    // The hub is looked up on each call, so callers move from the defaults to the remote values
    // once a controller exists.
    KZ_RemoteConfigController* remote = hub ? hub->configController() : nullptr;
    return remote ? remote->configValues : defaults;
}

std::string CollectionKit::Progress(int a, int b) {
    // Progress(5, 3) gives " (3/3)"; only the upper end is capped.
    return " (" + std::to_string(std::min(a, b)) + "/" + std::to_string(b) + ")";
}

bool CollectionKit::Pay(int price) {
    int balance = KZ_GameData::coin();
    // A negative price is refused because subtracting it would add coins. A price equal to the
    // balance passes: 100 from 100 leaves 0.
    if (price < 0 || balance < price) {
        OfferMoreCoins();
        return false;
    }
    KZ_GameData::SetCoin(balance - price);
    return true;
}

ds::View* CollectionKit::ShowMoreCoinOffer() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    KZ_MainPopupController* popups = data ? data->mainPopupController.get() : nullptr;
    KZ_PopupCache* holder = popups ? popups->popupCacheMoreCoin.get() : nullptr;
    // The prefab is checked before the popup is shown, so a game without it gets null and the
    // caller can use another answer.
    if (!holder || !ds::Resources::HasPrefab(holder->GetTemplatePath())) return nullptr;
    popups->ShowPopupMoreCoin();
    return holder->view();
}

void CollectionKit::OfferMoreCoins() {
    if (ShowMoreCoinOffer()) return;
    if (KZ_CollectionHolders* holders = KZ_CollectionHolders::instance) {
        holders->ShowNotEnoughCoins();
        return;
    }
    ds::Log::Info("collection: not enough coins");
}

const DollContent* CollectionKit::Dolls() {
    return DollContent::GetOrLoad("collection");
}

const ds::Sprite* CollectionKit::ItemPicture(int decoreId, int itemId) {
    const DollContent* dolls = Dolls();
    if (!dolls) return nullptr;
    const std::string* name = dolls->decoreConfig.SpriteName(decoreId, itemId);
    const ds::Sprite* sprite = name ? ds::Sprites::Get(*name) : nullptr;
    if (!sprite) return nullptr;
    // CellPicture keeps every picture it made for the run, so the pointer stays good.
    return DecorePagePrefabs::CellPicture(*sprite, decoreId).get();
}

bool CollectionKit::IsUnlockAllItem(const KZ_PremiumCharacterScriptable& doll) {
    // Without this test the loop would find nothing locked and report an empty list as complete.
    if (doll.rewardItems.empty()) return false;
    for (const KZ_ItemInfoData& it : doll.rewardItems)
        if (!KZ_GameData::IsCharacterItemUnlock(it.decoreId, it.itemId)) return false;
    return true;
}

int CollectionKit::UnlockRewardItems(const KZ_PremiumCharacterScriptable& doll) {
    int count = 0;
    for (size_t i = 0; i < doll.rewardItems.size(); ++i) {
        const KZ_ItemInfoData& it = doll.rewardItems[i];
        // An item already owned keeps its state: writing it again would raise its "new" tag and
        // list it twice in the unlocked-item record.
        if (KZ_GameData::IsCharacterItemUnlock(it.decoreId, it.itemId)) continue;
        // UnlockItem takes the position in rewardItems, not the item's ids. With three items and
        // one already owned, the count ends at 2.
        doll.UnlockItem(static_cast<int>(i));
        ++count;
    }
    return count;
}

void CollectionKit::SaveItems() {
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance) data->SaveItemsData();
}

void CollectionKit::RaiseNewSkin() {
    // The flag is raised before the refresh, so a badge that reads it sees the new state.
    KZ_GameData::SetIsGotNewSkin(true);
    if (auto& refresh = KZ_GameData::hooks().refreshWardrobeBadge) refresh();
}
