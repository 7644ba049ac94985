// One doll: its id (-1 until saved), name, one item index per category (-1 for none), hair tint
// and painted dress. Stored inside UserData as {"characterId", "characterName",
// "listSelectedItemId", "hairR", "hairG", "hairB", "paintImagePath", "iconImageName"}.
#pragma once
#include <array>
#include <string>

#include "core/KZ_Const.h"
#include "core/KZ_RecordJson.h"

struct KZ_CharacterDecoreData {
    int characterId = -1;
    std::string characterName;
    std::array<int, KZ_Const::CATEGORY_COUNT> listSelectedItemId = {
        0, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1};
    float hairR = 1;
    float hairG = 1;
    float hairB = 1;
    std::string paintImagePath;
    std::string iconImageName;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const KZ_CharacterDecoreData& d);
// Reads what `j` holds over `d`; missing or wrong-typed members keep their values. Item indices
// beyond the 18 categories are ignored; missing ones keep their defaults.
void from_json(const KZ_RecordJson::ReadJson& j, KZ_CharacterDecoreData& d);
