// An item's identity: its category (or sticker set) and its index there. JSON {"decoreId",
// "itemId"}.
#pragma once
#include "core/KZ_RecordJson.h"

struct KZ_ItemInfoData {
    int decoreId = 0;
    int itemId = 0;

    bool operator==(const KZ_ItemInfoData&) const = default;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const KZ_ItemInfoData& d);
// Reads what `j` holds over `d`; missing or wrong-typed members keep their values.
void from_json(const KZ_RecordJson::ReadJson& j, KZ_ItemInfoData& d);
