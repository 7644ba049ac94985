// A picture preview: the picture's id and its encoded bytes. JSON {"imageId", "imageData":
// [byte...]}. Nothing in the game writes previews; the record keeps the stored format readable.
#pragma once
#include <cstdint>
#include <vector>

#include "core/KZ_RecordJson.h"

struct ImagePreviewData {
    int imageId = 0;
    std::vector<uint8_t> imageData;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const ImagePreviewData& d);
// Reads what `j` holds over `d`; bytes are taken only when every element is an int 0-255.
void from_json(const KZ_RecordJson::ReadJson& j, ImagePreviewData& d);
