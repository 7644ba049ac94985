// The picture catalogue: one sprite list per category in KZ_CharacterItemType order
// (assets/data/doll/KZ_DecoreConfigScriptable.json). A category's item count is its list's length.
// Picture names carry meaning: an outcoat's or dress's name picks its arms and hand items, and a
// wing whose name is on the doll image's special list is drawn behind the back hair.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "doll/ListSpriteData.h"

struct KZ_DecoreConfigScriptable {
    static constexpr const char* kAsset = "KZ_DecoreConfigScriptable";

    std::vector<ListSpriteData> listDecoreSprites;

    // Number of pictures of `category`; 0 when the catalogue has no list for it.
    int ItemCount(int category) const;
    // Sprite name of item `index` of `category`, or null when either is out of range.
    const std::string* SpriteName(int category, int index) const;
    // The picture's own name, the last part of its sprite name ("doll/dress/dress_03" ->
    // "dress_03"): what arms, hand items and special wings are matched by.
    static std::string_view PictureName(std::string_view spriteName);

    // Reads the asset's JSON, {"listDecoreSprites": [{"sprites": [name...]}...]}; false with one
    // line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_DecoreConfigScriptable& out, std::string* error);
};
