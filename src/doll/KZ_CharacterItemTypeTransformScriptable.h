// The list of named item transforms
// (assets/data/doll/KZ_CharacterItemTypeTransformScriptable.json): for each category, the region of
// the doll canvas its pictures cover (centre relative to the canvas centre, y up, and size). Useful
// to frame an item's icon; no screen needs it to run.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "doll/KZ_ItemTransform.h"

struct KZ_CharacterItemTypeTransformScriptable {
    static constexpr const char* kAsset = "KZ_CharacterItemTypeTransformScriptable";

    std::vector<KZ_ItemTransform> itemTransforms;

    // The first entry named `itemName`, or null.
    const KZ_ItemTransform* GetItemTransform(const std::string& itemName) const;

    // Reads {"itemTransforms": [{"itemName", "posX", "posY", "width", "height"}...]}; false with
    // one line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_CharacterItemTypeTransformScriptable& out,
                         std::string* error);
};
