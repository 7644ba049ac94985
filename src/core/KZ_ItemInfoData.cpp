/*
 * Converts an item's identity to and from JSON; both directions must use the same member names,
 * which saved records already hold.
 */
#include "core/KZ_ItemInfoData.h"

void to_json(KZ_RecordJson::WriteJson& j, const KZ_ItemInfoData& d) {
    j = KZ_RecordJson::WriteJson::object();
    j["decoreId"] = d.decoreId;
    j["itemId"] = d.itemId;
}

void from_json(const KZ_RecordJson::ReadJson& j, KZ_ItemInfoData& d) {
    ds::JsonRead(j, "decoreId", d.decoreId);
    ds::JsonRead(j, "itemId", d.itemId);
}
