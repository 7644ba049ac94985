// How the doll image is stacked (assets/data/doll/KZ_CharacterImageScriptable.json): the sibling
// order of its 18 layers and its holders, bottom first, and the wing pictures drawn behind the back
// hair. Layer names are the category names; the holders are "armBottom", "armTop", "hand" (items
// held in the hand) and "paintDress" (the painted dress and its outline).
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct KZ_CharacterImageScriptable {
    static constexpr const char* kAsset = "KZ_CharacterImageScriptable";
    static constexpr const char* kArmBottom = "armBottom";
    static constexpr const char* kArmTop = "armTop";
    static constexpr const char* kHand = "hand";
    static constexpr const char* kPaintDress = "paintDress";

    std::vector<std::string> layerOrder;
    std::vector<std::string> listSpecialWings;  // wing picture names ("wing_01")

    // Reads {"layerOrder": [name...], "listSpecialWings": [name...]}; false with one line in
    // `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_CharacterImageScriptable& out,
                         std::string* error);
};
