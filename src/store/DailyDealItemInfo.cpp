/*
 * Converts a daily deal to and from JSON text. ToJson writes the slots and tiers as two parallel
 * arrays, and FromJson accepts them back only after checking the shape and range of each entry.
 */
#include "store/DailyDealItemInfo.h"

#include <nlohmann/json.hpp>

#include "core/KZ_CharacterItemType.h"

std::string DailyDealItemInfo::ToJson() const {
    nlohmann::ordered_json j;
    j["itemInfos"] = nlohmann::ordered_json::array();
    for (const KZ_ItemInfoData& i : itemInfos)
        j["itemInfos"].push_back({{"decoreId", i.decoreId}, {"itemId", i.itemId}});
    j["itemTypes"] = itemTypes;
    return j.dump();
}

bool DailyDealItemInfo::FromJson(std::string_view text, DailyDealItemInfo& out) {
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    auto infos = j.find("itemInfos");
    auto types = j.find("itemTypes");
    if (infos == j.end() || types == j.end() || !infos->is_array() || !types->is_array() ||
        infos->size() != kSlots || types->size() != kSlots)
        return false;
    // Filled separately and moved to `out` at the end, so a bad entry in slot 5 cannot leave slots
    // 0 to 4 half written.
    DailyDealItemInfo d;
    for (int i = 0; i < kSlots; ++i) {
        const auto& e = (*infos)[i];
        if (!e.is_object()) return false;
        auto c = e.find("decoreId");
        auto n = e.find("itemId");
        if (c == e.end() || n == e.end() || !c->is_number_integer() || !n->is_number_integer())
            return false;
        int category = c->get<int>();
        int item = n->get<int>();
        if (category < 0 || category >= KZ_Const::CATEGORY_COUNT || item < 0) return false;
        d.itemInfos[i] = {category, item};
        const auto& t = (*types)[i];
        if (!t.is_number_integer() || t.get<int>() < 0 || t.get<int>() >= kTiers) return false;
        d.itemTypes[i] = t.get<int>();
    }
    out = std::move(d);
    return true;
}
