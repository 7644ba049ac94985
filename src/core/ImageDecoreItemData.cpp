/*
 * Converts one placed item to a JSON object and back. Both directions spell the same member names,
 * so a name changed on one side alone would lose that value on reading. Positions are written as
 * plain ints, while scales and rotation pass through KZ_RecordJson::Float.
 */
#include "core/ImageDecoreItemData.h"

void to_json(KZ_RecordJson::WriteJson& j, const ImageDecoreItemData& d) {
    const auto Float = &KZ_RecordJson::Float;
    j = KZ_RecordJson::WriteJson::object();
    j["messageText"] = d.messageText;
    j["characterId"] = d.characterId;
    j["decoreId"] = d.decoreId;
    j["itemId"] = d.itemId;
    j["posX"] = d.posX;
    j["posY"] = d.posY;
    j["scaleX"] = Float(d.scaleX);
    j["scaleY"] = Float(d.scaleY);
    KZ_RecordJson::WriteJson rotation = KZ_RecordJson::WriteJson::object();
    rotation["x"] = Float(d.localRotation.x);
    rotation["y"] = Float(d.localRotation.y);
    rotation["z"] = Float(d.localRotation.z);
    rotation["w"] = Float(d.localRotation.w);
    j["localRotation"] = std::move(rotation);
    j["paintImagePath"] = d.paintImagePath;
    j["iconImageName"] = d.iconImageName;
}

void from_json(const KZ_RecordJson::ReadJson& j, ImageDecoreItemData& d) {
    // A caller that passes a fresh record and gets no object here ends up with the defaults, such
    // as characterId -1 and scale 1.
    if (!j.is_object()) return;
    ds::JsonRead(j, "messageText", d.messageText);
    ds::JsonRead(j, "characterId", d.characterId);
    ds::JsonRead(j, "decoreId", d.decoreId);
    ds::JsonRead(j, "itemId", d.itemId);
    ds::JsonRead(j, "posX", d.posX);
    ds::JsonRead(j, "posY", d.posY);
    ds::JsonRead(j, "scaleX", d.scaleX);
    ds::JsonRead(j, "scaleY", d.scaleY);
    auto rotation = j.find("localRotation");
    // Without a rotation object the quaternion d already holds stays.
    if (rotation != j.end() && rotation->is_object()) ds::from_json(*rotation, d.localRotation);
    ds::JsonRead(j, "paintImagePath", d.paintImagePath);
    ds::JsonRead(j, "iconImageName", d.iconImageName);
}
