/*
 * Turns a saved picture into a JSON object and back. The colour becomes a nested object of four
 * channels, and the placed items go through the list helpers of KZ_RecordJson.
 */
#include "core/ImageDecoreData.h"

void to_json(KZ_RecordJson::WriteJson& j, const ImageDecoreData& d) {
    const auto Float = &KZ_RecordJson::Float;
    j = KZ_RecordJson::WriteJson::object();
    KZ_RecordJson::WriteJson color = KZ_RecordJson::WriteJson::object();
    color["r"] = Float(d.bgColor.r);
    color["g"] = Float(d.bgColor.g);
    color["b"] = Float(d.bgColor.b);
    color["a"] = Float(d.bgColor.a);
    j["bgColor"] = std::move(color);
    j["imageId"] = d.imageId;
    j["idBackground"] = d.idBackground;
    KZ_RecordJson::WriteObjectList(j, "listImageDecoreItems", d.listImageDecoreItems);
}

void from_json(const KZ_RecordJson::ReadJson& j, ImageDecoreData& d) {
    // Input that is not an object leaves d exactly as the caller passed it.
    if (!j.is_object()) return;
    auto color = j.find("bgColor");
    // The type is checked first, so a bgColor that is a string or a list keeps the colour d
    // already has.
    if (color != j.end() && color->is_object()) ds::from_json(*color, d.bgColor);
    ds::JsonRead(j, "imageId", d.imageId);
    ds::JsonRead(j, "idBackground", d.idBackground);
    KZ_RecordJson::ReadObjectList(j, "listImageDecoreItems", d.listImageDecoreItems);
}
