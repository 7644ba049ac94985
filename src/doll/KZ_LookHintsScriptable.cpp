/*
 * Loads the hair pairing and the suggested hair tints, and looks up the back hair for a front
 * hair. The caller's object is replaced only after a load with no fault.
 */
#include "doll/KZ_LookHintsScriptable.h"

#include "doll/DollJsonReader.h"

int KZ_LookHintsScriptable::BackHairFor(int front) const {
    if (front < 0 || front >= static_cast<int>(frontHairBackHair.size())) return -1;
    return frontHairBackHair[front];
}

bool KZ_LookHintsScriptable::FromJson(std::string_view text, KZ_LookHintsScriptable& out,
                                      std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_LookHintsScriptable c;
    // The pairing list is read first; if it fails, the colours are not read at all.
    if (r.Parse(text, j) && r.IntList(j, "frontHairBackHair", "", c.frontHairBackHair)) {
        if (const auto* colours = r.Array(j, "suggestedHairColors", "")) {
            for (size_t i = 0; i < colours->size() && r.ok(); ++i) {
                ds::Color col;
                if (r.ColorValue((*colours)[i], DollJsonReader::At("suggestedHairColors", i), col))
                    c.suggestedHairColors.push_back(col);
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
