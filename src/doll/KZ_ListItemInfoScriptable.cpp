/*
 * Loads the per-category lists of free items and answers whether an item is on them. FromJson
 * builds the lists in a local object and replaces the caller's only after a load with no fault.
 * Contains then searches the one list at the category's position.
 */
#include "doll/KZ_ListItemInfoScriptable.h"

#include "doll/DollJsonReader.h"

bool KZ_ListItemInfoScriptable::Contains(int category, int itemId) const {
    if (category < 0 || category >= static_cast<int>(listItemsInfo.size())) return false;
    // The entry's own decoreId must match as well as the list's position: an entry with decoreId 3
    // in list 2 does not count for category 2.
    for (const KZ_ItemInfoData& it : listItemsInfo[category].listItemsInfo)
        if (it.decoreId == category && it.itemId == itemId) return true;
    return false;
}

bool KZ_ListItemInfoScriptable::FromJson(std::string_view text, KZ_ListItemInfoScriptable& out,
                                         std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_ListItemInfoScriptable c;
    if (r.Parse(text, j)) {
        if (const auto* lists = r.Array(j, "listItemsInfo", "")) {
            for (size_t i = 0; i < lists->size() && r.ok(); ++i) {
                std::string where = DollJsonReader::At("listItemsInfo", i);
                const auto* items = r.Array((*lists)[i], "listItemsInfo", where);
                if (!items) break;
                ListDecoreItemsInfor entry;
                for (size_t k = 0; k < items->size() && r.ok(); ++k) {
                    KZ_ItemInfoData info;
                    if (r.ItemInfoValue((*items)[k],
                                        DollJsonReader::At(where + ".listItemsInfo", k), info))
                        entry.listItemsInfo.push_back(info);
                }
                // An empty list is pushed too, so that later lists keep their category's position.
                c.listItemsInfo.push_back(std::move(entry));
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
