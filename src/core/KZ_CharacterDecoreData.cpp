/*
 * Converts a doll record to a JSON object and back. The item list is positional: entry i belongs
 * to category i, so the order of the categories is part of the stored format.
 */
#include "core/KZ_CharacterDecoreData.h"

void to_json(KZ_RecordJson::WriteJson& j, const KZ_CharacterDecoreData& d) {
    j = KZ_RecordJson::WriteJson::object();
    j["characterId"] = d.characterId;
    j["characterName"] = d.characterName;
    j["listSelectedItemId"] = d.listSelectedItemId;
    j["hairR"] = KZ_RecordJson::Float(d.hairR);
    j["hairG"] = KZ_RecordJson::Float(d.hairG);
    j["hairB"] = KZ_RecordJson::Float(d.hairB);
    j["paintImagePath"] = d.paintImagePath;
    j["iconImageName"] = d.iconImageName;
}

void from_json(const KZ_RecordJson::ReadJson& j, KZ_CharacterDecoreData& d) {
    if (!j.is_object()) return;
    ds::JsonRead(j, "characterId", d.characterId);
    ds::JsonRead(j, "characterName", d.characterName);
    auto items = j.find("listSelectedItemId");
    if (items != j.end() && items->is_array()) {
        // The shorter length wins: a stored list of 10 sets categories 0 to 9 and leaves 10 to 17
        // alone, and one of 20 fills all 18 without writing past the array.
        size_t n = std::min(items->size(), d.listSelectedItemId.size());
        for (size_t i = 0; i < n; ++i) KZ_RecordJson::ReadInt((*items)[i], d.listSelectedItemId[i]);
    }
    ds::JsonRead(j, "hairR", d.hairR);
    ds::JsonRead(j, "hairG", d.hairG);
    ds::JsonRead(j, "hairB", d.hairB);
    ds::JsonRead(j, "paintImagePath", d.paintImagePath);
    ds::JsonRead(j, "iconImageName", d.iconImageName);
}
