// One saved picture of the photo studio: background colour or picture, id and the placed items,
// front-most first. JSON {"bgColor" {"r","g","b","a"}, "imageId", "idBackground",
// "listImageDecoreItems": [ImageDecoreItemData...]}.
#pragma once
#include <vector>

#include "core/ImageDecoreItemData.h"
#include "platform/core/Math.h"

struct ImageDecoreData {
    ds::Color bgColor{1.0f, 0.862f, 0.917f, 1.0f};  // light pink; shown while idBackground is 0
    int imageId = 0;
    int idBackground = 0;
    std::vector<ImageDecoreItemData> listImageDecoreItems;
};

// Writes the members in field order.
void to_json(KZ_RecordJson::WriteJson& j, const ImageDecoreData& d);
// Reads what `j` holds over `d`; missing or wrong-typed members keep their values, items that
// are not objects are skipped.
void from_json(const KZ_RecordJson::ReadJson& j, ImageDecoreData& d);
