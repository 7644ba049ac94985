// Presentation lists of the premium dolls: the loading popup's backgrounds
// (assets/data/doll/KZ_PremiumSkinPreviewScriptable.json).
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct KZ_PremiumSkinPreviewScriptable {
    static constexpr const char* kAsset = "KZ_PremiumSkinPreviewScriptable";

    std::vector<std::string> listBackgroundLoading;  // sprite names ("bg/loading_01")
    std::vector<std::string> listSkinsRef;           // nothing reads it

    // Reads {"listBackgroundLoading": [name...], "listSkinsRef": [text...]}; false with one line
    // in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_PremiumSkinPreviewScriptable& out,
                         std::string* error);
};
