// Items unlocked through rewards and purchases, stored under "keyUserItemData": one entry per
// doll category in category order. JSON {"listUnlockedItems": [ListDecoreItemsInfor...]}.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_Const.h"
#include "core/ListDecoreItemsInfor.h"

struct UserItemManager {
    // Always at least one entry per category; a new record has 18 empty ones.
    std::vector<ListDecoreItemsInfor> listUnlockedItems =
        std::vector<ListDecoreItemsInfor>(KZ_Const::CATEGORY_COUNT);

    // Appends (decoreId, itemId) to the entry of category `decoreId`. A category outside the
    // record is refused with one console line (false).
    bool AddUnlockedItemData(int decoreId, int itemId);

    // The stored text: compact JSON, members in field order.
    std::string ToJson() const;
    // Replaces `out` with the record in `text`; fields missing or of the wrong type take their
    // defaults and a short list is filled up to 18 entries. False, with `error` saying why and
    // `out` untouched, when `text` is not a JSON object.
    static bool FromJson(std::string_view text, UserItemManager& out, std::string* error = nullptr);
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const UserItemManager& d);
// Reads the entries of `j` over `d`; an entry that is not an object reads as an empty category so
// the ones after it keep their place.
void from_json(const KZ_RecordJson::ReadJson& j, UserItemManager& d);
