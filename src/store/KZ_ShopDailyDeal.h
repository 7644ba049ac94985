// The daily-deal section of the store page: six doll items that change once a day at the remote
// hour (dailydeal_reset_time). Slot 0 is paid by a rewarded video, slots 1-5 with coins at the
// price of the tier drawn for the slot; the tier is drawn by the slot's weights and its item
// from that tier's candidates the player does not own yet (falling through to the next tiers,
// never up to the last one). The day's slots are kept as JSON under "keynameLastDailyItem" and
// the day of the last renewal under "keynameLastDayResetDaily". A bought slot is sold out until
// the next renewal. A stored deal that cannot be read is kept aside and a fresh one is drawn.
//
// The views (per slot: price text and its parent, tag picture and text, background, icon) are
// set by the store page's builder; every one may be missing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/KZ_ItemInfoData.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_ConfigValues.h"
#include "store/DailyDealItemInfo.h"
#include "store/KZ_PopupStore.h"

class KZ_ShopDailyDeal : public ds::ComponentT<KZ_ShopDailyDeal> {
  public:
    static constexpr int kSlots = DailyDealItemInfo::kSlots;
    static constexpr int kTiers = DailyDealItemInfo::kTiers;
    static constexpr const char* keynameLastDayResetDaily = "keynameLastDayResetDaily";
    static constexpr const char* keynameLastDailyItem = "keynameLastDailyItem";
    static constexpr const char* TEXT_DEFAULT_REFRESH_IN = "Refresh in:";
    static constexpr const char* kAdPlace = "dailydeal_ad_item";

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_PopupStore> popupStore;
    std::array<std::vector<KZ_ItemInfoData>, kTiers> rewardItems;
    std::array<ds::Ref<ds::Text>, kSlots> txtPrices;
    std::array<ds::Ref<ds::View>, kSlots> priceViews;  // the parents of the prices
    std::array<ds::Ref<ds::Image>, kSlots> tagItemImgs, backgroundItemImgs, iconItemImgs;
    std::array<ds::Ref<ds::Text>, kSlots> tagItemTxts;
    std::array<ds::Ref<ds::View>, kSlots> soldOutViews;
    std::array<ds::Color, kTiers> tagColors, backgroundColors;
    std::string soldoutImage = "ui/store_soldout";
    ds::Ref<ds::Text> txtRefreshTime;
    // Where a slot's item picture goes in its cell (centre from the cell's centre, square size).
    ds::Vec2 iconCenter{0, 20};
    float iconBox = 190;

    // ---- state --------------------------------------------------------------------------------
    KZ_ConfigValues config;
    DailyDealItemInfo dailyDealItemInfo;
    std::vector<KZ_ItemInfoData> listShowedItem;
    std::vector<int> coinPrices{350, 750, 1500, 3500};
    // The stored tier names; the last keeps its stored spelling, the player sees "Legendary".
    std::vector<std::string> typeName{"Common", "Rare", "Epic", "Lengendary"};
    int timeToReset = 7;

    // The stored name of tier `t` as the player reads it.
    static std::string ShownTierName(const std::string& storedName);

    void Refresh();
    void CheckRefreshDaily();
    void RefreshDailyDeal();
    // Null item: none left.
    bool GetNextAvailableItem(int typeIndex, KZ_ItemInfoData& out);
    bool GetAvailableItem(int typeIndex, KZ_ItemInfoData& out);
    void LoadDailyItems();
    void SaveDailyItems();
    std::string GetLastDay() const;
    void RefreshListCells();
    void UpdateViewCell(int i, KZ_ItemInfoData item);
    void UpdateItemWithType(int typeIndex, int itemIndex);
    void RefreshPrices();
    int GetPrice(int i) const;
    // Minutes until the next renewal from `hour`:`minute` (0-1439).
    static int MinutesToReset(int timeToReset, int hour, int minute);
    void RefreshTimeText();
    // Whether slot `index` holds an item that can still be bought.
    bool IsSlotAvailable(int index) const;
    void OnBuyTapped(int index);
    void OnBuySuccess(int index);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
