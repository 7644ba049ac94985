/*
 * Stores a preview's bytes as a JSON array of numbers and reads them back. Reading collects the
 * bytes aside and replaces those in d only after the last element has passed.
 */
#include "core/ImagePreviewData.h"

void to_json(KZ_RecordJson::WriteJson& j, const ImagePreviewData& d) {
    j = KZ_RecordJson::WriteJson::object();
    j["imageId"] = d.imageId;
    KZ_RecordJson::WriteJson bytes = KZ_RecordJson::WriteJson::array();
    for (uint8_t b : d.imageData) bytes.push_back(static_cast<int>(b));
    j["imageData"] = std::move(bytes);
}

void from_json(const KZ_RecordJson::ReadJson& j, ImagePreviewData& d) {
    if (!j.is_object()) return;
    ds::JsonRead(j, "imageId", d.imageId);
    auto it = j.find("imageData");
    if (it == j.end() || !it->is_array()) return;
    // Half a picture is no picture: one bad element drops the whole array.
    std::vector<uint8_t> bytes;
    bytes.reserve(it->size());
    for (const auto& element : *it) {
        int value = -1;
        // The range is tested before the narrowing cast, which would turn 300 into 44.
        if (!KZ_RecordJson::ReadInt(element, value) || value < 0 || value > 255) return;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    // An empty array gets here too and clears the bytes.
    d.imageData = std::move(bytes);
}
