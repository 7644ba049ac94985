// One thing placed in a picture: a sticker (characterId -1) or a saved doll. JSON members
// "messageText", "characterId", "decoreId", "itemId", "posX", "posY", "scaleX", "scaleY",
// "localRotation" {"x","y","z","w"}, "paintImagePath", "iconImageName".
#pragma once
#include <string>

#include "core/KZ_RecordJson.h"
#include "platform/core/Math.h"

struct ImageDecoreItemData {
    std::string messageText;
    int characterId = -1;
    int decoreId = 1;
    int itemId = 0;
    int posX = 0;
    int posY = 0;
    float scaleX = 1;
    float scaleY = 1;
    ds::Quaternion localRotation;
    std::string paintImagePath;
    std::string iconImageName;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const ImageDecoreItemData& d);
// Reads what `j` holds over `d`; missing or wrong-typed members keep their values.
void from_json(const KZ_RecordJson::ReadJson& j, ImageDecoreItemData& d);
