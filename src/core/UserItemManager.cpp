/*
 * Records unlocked items by category and converts that record to and from JSON text. The position
 * in the list is the category id, so reading keeps every entry in its place and pads a short list.
 */
#include "core/UserItemManager.h"

#include "platform/log/Log.h"

bool UserItemManager::AddUnlockedItemData(int decoreId, int itemId) {
    // With 18 entries, id 17 is accepted and 18 is refused.
    if (decoreId < 0 || static_cast<size_t>(decoreId) >= listUnlockedItems.size()) {
        ds::Log::Error("unlocked items: no category {} (item {}); not recorded", decoreId, itemId);
        return false;
    }
    // Duplicates are not checked: unlocking the same item twice stores it twice.
    listUnlockedItems[static_cast<size_t>(decoreId)].listItemsInfo.push_back({decoreId, itemId});
    return true;
}

std::string UserItemManager::ToJson() const {
    KZ_RecordJson::WriteJson j;
    to_json(j, *this);
    return KZ_RecordJson::Dump(j);
}

bool UserItemManager::FromJson(std::string_view text, UserItemManager& out, std::string* error) {
    KZ_RecordJson::ReadJson j;
    if (!KZ_RecordJson::ParseObject(text, j, error)) return false;
    UserItemManager record;
    from_json(j, record);
    out = std::move(record);
    return true;
}

void to_json(KZ_RecordJson::WriteJson& j, const UserItemManager& d) {
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteObjectList(j, "listUnlockedItems", d.listUnlockedItems);
}

void from_json(const KZ_RecordJson::ReadJson& j, UserItemManager& d) {
    if (!j.is_object()) return;
    auto it = j.find("listUnlockedItems");
    // Without a usable list `d` keeps what it had, which for FromJson is the empty categories of a
    // new record.
    if (it == j.end() || !it->is_array()) return;
    std::vector<ListDecoreItemsInfor> entries(it->size());
    for (size_t i = 0; i < it->size(); ++i) from_json((*it)[i], entries[i]);
    // Unlocking indexes the list by category, so it never holds fewer than all of them.
    if (entries.size() < static_cast<size_t>(KZ_Const::CATEGORY_COUNT)) {
        // Five stored entries gain 13 empty ones; a longer list keeps its extras.
        entries.resize(KZ_Const::CATEGORY_COUNT);
    }
    d.listUnlockedItems = std::move(entries);
}
