// The unlocked items of one doll category, in unlock order (repeats allowed). JSON
// {"listItemsInfo": [KZ_ItemInfoData...]}.
#pragma once
#include <vector>

#include "core/KZ_ItemInfoData.h"

struct ListDecoreItemsInfor {
    std::vector<KZ_ItemInfoData> listItemsInfo;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const ListDecoreItemsInfor& d);
// Appends the readable entries of `j` to `d`.
void from_json(const KZ_RecordJson::ReadJson& j, ListDecoreItemsInfor& d);
