/*
 * Loads the table of unlock conditions and answers lookups in it. FromJson fills a local table and
 * moves it into the caller's only when the reader reports no fault, so a failed load leaves the
 * caller's table as it was. Get then finds a condition purely by position, first the category's
 * row and then the item's place in it, which is why the loader insists on category order.
 */
#include "doll/KZ_ItemConditionScriptable.h"

#include "doll/DollJsonReader.h"

ItemConditionType KZ_ItemConditionScriptable::Get(int category, int itemId) const {
    if (category < 0 || category >= static_cast<int>(listItemConditions.size()))
        return ItemConditionType::NONE;
    const auto& row = listItemConditions[category];
    if (itemId < 0 || itemId >= static_cast<int>(row.size())) return ItemConditionType::NONE;
    return row[itemId];
}

bool KZ_ItemConditionScriptable::FromJson(std::string_view text, KZ_ItemConditionScriptable& out,
                                          std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_ItemConditionScriptable c;
    if (r.Parse(text, j)) {
        if (const auto* rows = r.Array(j, "listItemConditions", "")) {
            for (size_t i = 0; i < rows->size() && r.ok(); ++i) {
                std::string where = DollJsonReader::At("listItemConditions", i);
                int decoreId = -1;
                std::vector<std::string> names;
                if (!r.Int((*rows)[i], "decoreId", where, decoreId) ||
                    !r.StringList((*rows)[i], "conditions", where, names))
                    break;
                // The decoreId is checked but not stored. Without this check, a list placed second
                // that says decoreId 2 would give its conditions to category 1.
                if (decoreId != static_cast<int>(i)) {
                    r.Fail(where + ".decoreId", "is " + std::to_string(decoreId) +
                                                    ", entries must follow category order");
                    break;
                }
                std::vector<ItemConditionType> row;
                for (size_t k = 0; k < names.size(); ++k) {
                    auto t = ParseItemConditionType(names[k]);
                    if (!t) {
                        r.Fail(DollJsonReader::At(where + ".conditions", k),
                               "'" + names[k] + "' is not NONE, AD or BUY");
                        break;
                    }
                    row.push_back(*t);
                }
                // A row cut short by an unknown name is pushed too, but the recorded fault ends
                // the loop and the local table is dropped.
                c.listItemConditions.push_back(std::move(row));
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
