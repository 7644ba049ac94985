// What the art says about putting looks together (assets/data/doll/KZ_LookHintsScriptable.json):
// the back hair that completes each front hair and a palette of hair tints that suit the art.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct KZ_LookHintsScriptable {
    static constexpr const char* kAsset = "KZ_LookHintsScriptable";

    std::vector<int> frontHairBackHair;  // per front-hair index: back-hair index, -1 for none
    std::vector<ds::Color> suggestedHairColors;

    // The back hair that goes with front hair `front`; -1 when none is needed or unknown.
    int BackHairFor(int front) const;

    // Reads {"frontHairBackHair": [int...], "suggestedHairColors": [{"r","g","b","a"}...]}; false
    // with one line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_LookHintsScriptable& out, std::string* error);
};
