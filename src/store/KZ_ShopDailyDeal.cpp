/*
 * Draws, stores, shows and sells the day's six items. Start runs Refresh, which draws and saves a
 * new deal when one is due, then half a second later loads the stored deal and fills the cells
 * from it. The stored JSON and dailyDealItemInfo hold the same slots, so a change to the slots is
 * followed by SaveDailyItems. A purchase unlocks the item in the game data and empties its slot,
 * and an empty slot is what the cells show as sold out.
 */
#include "store/KZ_ShopDailyDeal.h"

#include <cstdio>

#include "core/KZ_GameData.h"
#include "core/KZ_RecordStore.h"
#include "core/KZ_Utilities.h"
#include "doll/DollContent.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Sprite.h"
#include "store/KZ_PopupStore.h"
#include "store/StoreLook.h"
#include "store/StoreServices.h"
#include "ui/localization/KZ_Localization.h"

namespace {

bool IsEmpty(KZ_ItemInfoData item) {
    return item.decoreId == 0 && item.itemId == 0;
}

// Null when the doll content is not available or has no sprite name for the item.
const ds::Sprite* ItemSprite(KZ_ItemInfoData item) {
    const DollContent* dolls = DollContent::GetOrLoad("daily deal");
    const std::string* name =
        dolls ? dolls->decoreConfig.SpriteName(item.decoreId, item.itemId) : nullptr;
    return name ? ds::Sprites::Get(*name) : nullptr;
}

}  // namespace

std::string KZ_ShopDailyDeal::ShownTierName(const std::string& storedName) {
    return storedName == "Lengendary" ? "Legendary" : storedName;
}

void KZ_ShopDailyDeal::Awake() {
    // With every character item owned there is nothing left to sell, so the section hides itself
    // and has the page close the gap.
    if (KZ_GameData::isUnlockedAllCharacterItems()) {
        view()->SetActive(false);
        if (KZ_PopupStore* store = popupStore.get()) store->RefitLater(0.03f);
        return;
    }
    if (const KZ_ConfigValues* remote = StoreServices::Config()) config = *remote;
}

void KZ_ShopDailyDeal::Start() {
    Refresh();
}

void KZ_ShopDailyDeal::OnEnable() {
    RefreshTimeText();
    Invoke("LoadDailyItems", 0.5f, [this] { LoadDailyItems(); });
}

void KZ_ShopDailyDeal::Refresh() {
    CheckRefreshDaily();
    // CheckRefreshDaily has already saved any new deal by the time this delayed load reads the
    // store.
    Invoke("LoadDailyItems", 0.5f, [this] { LoadDailyItems(); });
}

std::string KZ_ShopDailyDeal::GetLastDay() const {
    return ds::PrefsStore::Default().GetString(keynameLastDayResetDaily, "");
}

void KZ_ShopDailyDeal::CheckRefreshDaily() {
    timeToReset = config.dailydeal_reset_time;
    // A stored deal that cannot be read is kept and replaced by a fresh one at once.
    std::string stored = ds::PrefsStore::Default().GetString(keynameLastDailyItem, "");
    // An empty text means that no deal was ever stored, which is not an error; the day checks
    // below decide that case.
    bool unreadable = !stored.empty() && !DailyDealItemInfo::FromJson(stored, dailyDealItemInfo);
    if (unreadable) {
        std::string aside = KZ_RecordStore::KeepUnreadable(keynameLastDailyItem, stored);
        ds::Log::Error("daily deal: the stored deal cannot be read; kept as {}, a new one drawn",
                       aside);
    }
    std::string today = KZ_Utilities::GetTodayString();
    std::string last = GetLastDay();
    // An unreadable deal skips both day checks and is redrawn at any hour. Otherwise a deal drawn
    // today stays, and one from an earlier day stays until the reset hour: with reset 7 it
    // survives at 06:59 and is replaced at 07:00. An empty last day means a first run, which draws
    // at once.
    if (!unreadable) {
        if (last == today) return;
        if (KZ_Utilities::GetLocalNow().tm_hour < timeToReset && !last.empty()) return;
    }
    RefreshDailyDeal();
    ds::PrefsStore::Default().SetString(keynameLastDayResetDaily, today);
    SaveDailyItems();
}

void KZ_ShopDailyDeal::RefreshDailyDeal() {
    coinPrices = config.dailydeal_coin_prices;
    DailyDealItemInfo fresh;
    // The remote list may have fewer entries than there are slots; the slots past its end keep the
    // values of a new DailyDealItemInfo.
    int slots = std::min<int>(kSlots, static_cast<int>(config.dailydeal_percents.size()));
    for (int i = 0; i < slots; ++i) {
        const std::vector<float>& weights = config.dailydeal_percents[i].item_percent;
        int t = KZ_Utilities::ChooseRandom(std::span<const float>(weights.data(), weights.size()));
        // A draw outside the four tiers counts as tier 0, so the type stored for a slot is always
        // a valid index.
        if (t < 0 || t >= kTiers) t = 0;
        KZ_ItemInfoData item;
        // When no candidate is left the slot keeps its drawn tier but holds the empty item, which
        // shows as sold out.
        if (!GetNextAvailableItem(t, item)) item = {0, 0};
        fresh.itemTypes[i] = t;
        fresh.itemInfos[i] = item;
    }
    dailyDealItemInfo = fresh;
}

bool KZ_ShopDailyDeal::GetNextAvailableItem(int t, KZ_ItemInfoData& out) {
    // The last tier is tried only when it was drawn itself. A draw of 1 tries tiers 1 and 2 and
    // then gives up, so running out of cheaper items never hands out one from tier 3.
    if (t >= kTiers - 1) return GetAvailableItem(kTiers - 1, out);
    for (int tier = t; tier < kTiers - 1; ++tier)
        if (GetAvailableItem(tier, out)) return true;
    return false;
}

bool KZ_ShopDailyDeal::GetAvailableItem(int t, KZ_ItemInfoData& out) {
    if (t < 0 || t >= kTiers) return false;
    // Shuffling a copy leaves the configured order alone, and the first candidate to pass the
    // checks is then a random choice.
    std::vector<KZ_ItemInfoData> candidates = rewardItems[t];
    KZ_Utilities::Shuffle(candidates);
    for (KZ_ItemInfoData item : candidates) {
        // A skin (category 0) would read as a sold-out slot, which can never be bought.
        if (IsEmpty(item) || item.decoreId == 0) continue;
        if (KZ_GameData::GetCharacterItemUnlockState(item.decoreId, item.itemId) > 0) continue;
        // Items already handed out are passed over, which keeps two slots of one deal from showing
        // the same item.
        if (std::find(listShowedItem.begin(), listShowedItem.end(), item) != listShowedItem.end())
            continue;
        listShowedItem.push_back(item);
        out = item;
        return true;
    }
    return false;
}

void KZ_ShopDailyDeal::SaveDailyItems() {
    ds::PrefsStore::Default().SetString(keynameLastDailyItem, dailyDealItemInfo.ToJson());
}

void KZ_ShopDailyDeal::LoadDailyItems() {
    std::string stored = ds::PrefsStore::Default().GetString(keynameLastDailyItem, "");
    // With nothing stored, the deal in memory is shown as it is.
    if (!stored.empty()) DailyDealItemInfo::FromJson(stored, dailyDealItemInfo);
    RefreshListCells();
    RefreshPrices();
}

void KZ_ShopDailyDeal::RefreshListCells() {
    for (int i = 0; i < kSlots; ++i) {
        UpdateViewCell(i, dailyDealItemInfo.itemInfos[i]);
        UpdateItemWithType(dailyDealItemInfo.itemTypes[i], i);
    }
}

bool KZ_ShopDailyDeal::IsSlotAvailable(int index) const {
    if (index < 0 || index >= kSlots) return false;
    KZ_ItemInfoData item = dailyDealItemInfo.itemInfos[index];
    return !IsEmpty(item) && item.decoreId != 0 &&
           !KZ_GameData::IsCharacterItemUnlock(item.decoreId, item.itemId);
}

void KZ_ShopDailyDeal::UpdateViewCell(int i, KZ_ItemInfoData item) {
    // An item the player came to own by another way also counts as sold out here, as it does in
    // IsSlotAvailable, so the cell and the tap agree.
    bool soldOut = IsEmpty(item) || item.decoreId == 0 ||
                   KZ_GameData::IsCharacterItemUnlock(item.decoreId, item.itemId);
    if (ds::View* price = priceViews[i].get()) price->SetActive(!soldOut);
    if (ds::View* mark = soldOutViews[i].get()) mark->SetActive(soldOut);
    ds::Image* icon = iconItemImgs[i].get();
    if (!icon) return;
    StoreLook::ShowItem(icon, soldOut ? nullptr : ItemSprite(item), {0.5f, 0.5f}, iconCenter,
                        iconBox);
}

void KZ_ShopDailyDeal::UpdateItemWithType(int t, int i) {
    if (t < 0 || t >= kTiers) return;
    if (ds::Image* tag = tagItemImgs[i].get()) tag->SetColor(tagColors[t]);
    if (ds::Image* bg = backgroundItemImgs[i].get()) bg->SetColor(backgroundColors[t]);
    // The tier texts must follow one another in the localization table, as the tier number is
    // added to the index of the first. The stored name, respelled for the player, is the fallback.
    if (ds::Text* text = tagItemTxts[i].get())
        text->SetText(Tr(KZ_Localization::localizeItemQualityCommonIndex + t,
                         ShownTierName(t < static_cast<int>(typeName.size()) ? typeName[t] : ""),
                         text));
}

int KZ_ShopDailyDeal::GetPrice(int i) const {
    // The price follows the tier and not the slot: with the default list a slot of tier 2 costs
    // 1500. A tier past the end of the list gives 0.
    int t = dailyDealItemInfo.itemTypes[i];
    return t >= 0 && t < static_cast<int>(coinPrices.size()) ? coinPrices[t] : 0;
}

void KZ_ShopDailyDeal::RefreshPrices() {
    // Starts at 1 because slot 0 is paid with a video and has no coin price.
    for (int i = 1; i < kSlots; ++i)
        if (ds::Text* t = txtPrices[i].get()) t->SetText(std::to_string(GetPrice(i)));
}

int KZ_ShopDailyDeal::MinutesToReset(int reset, int hour, int minute) {
    // The remainder keeps the sign of the difference, so a reset hour already past today needs a
    // day added. Reset 7 at 22:15 gives -915, then 525 minutes, shown as 08h45m; at exactly 07:00
    // the result is 0.
    int m = ((reset - hour) * 60 - minute) % 1440;
    return m < 0 ? m + 1440 : m;
}

void KZ_ShopDailyDeal::RefreshTimeText() {
    ds::Text* text = txtRefreshTime.get();
    if (!text) return;
    std::tm now = KZ_Utilities::GetLocalNow();
    int m = MinutesToReset(config.dailydeal_reset_time, now.tm_hour, now.tm_min);
    char buf[32];
    std::snprintf(buf, sizeof buf, " %02dh%02dm", m / 60, m % 60);
    text->SetText(Tr(KZ_Localization::localizeRefreshTimeIndex, TEXT_DEFAULT_REFRESH_IN, text) + buf);
}

void KZ_ShopDailyDeal::OnBuyTapped(int index) {
    if (!IsSlotAvailable(index)) return;
    KZ_ItemInfoData item = dailyDealItemInfo.itemInfos[index];
    if (index == 0) {
        // The video ends later, when this component may be gone. The item is captured by value and
        // unlocked either way, while the slot is updated only if the component still exists.
        ds::Ref<KZ_ShopDailyDeal> self = this;
        StoreServices::ShowVideo(kAdPlace, [self, item] {
            StoreServices::ShowReceiveItem(ItemSprite(item));
            if (KZ_ShopDailyDeal* me = self.get()) me->OnBuySuccess(0);
            StoreServices::LogEvent("ad_rewarded_dailydeal");
            KZ_GameData::SetCharacterItemUnlock(item.decoreId, item.itemId, true);
            StoreServices::SaveItems();
            KZ_GameData::SetQuestCountAds(KZ_GameData::questCountAds() + 1);
            KZ_GameData::SetQuestCountDailyDeal(KZ_GameData::questCountDailyDeal() + 1);
        });
        return;
    }
    int price = GetPrice(index);
    if (KZ_GameData::coin() < price) {
        StoreServices::ShowMoreCoin();
        return;
    }
    // The item was copied before this point because OnBuySuccess empties the slot it came from.
    StoreServices::ShowReceiveItem(ItemSprite(item));
    KZ_GameData::SetCoin(KZ_GameData::coin() - price);
    if (KZ_PopupStore* store = popupStore.get()) store->RefreshCoin();
    KZ_GameData::SetCharacterItemUnlock(item.decoreId, item.itemId, true);
    StoreServices::SaveItems();
    OnBuySuccess(index);
    KZ_GameData::SetQuestCountDailyDeal(KZ_GameData::questCountDailyDeal() + 1);
}

void KZ_ShopDailyDeal::OnBuySuccess(int index) {
    // Only the item is cleared; the slot's tier stays, so its tag and background keep their look.
    // Saving at once keeps the slot sold out after a restart.
    dailyDealItemInfo.itemInfos[index] = {0, 0};
    SaveDailyItems();
    UpdateViewCell(index, {0, 0});
}
