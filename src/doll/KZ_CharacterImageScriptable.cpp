/*
 * Parses the doll's stacking order and special wing names into a local object, which replaces
 * `out` only when both lists were read, so a failed load leaves the caller's object untouched.
 */
#include "doll/KZ_CharacterImageScriptable.h"

#include "doll/DollJsonReader.h"

bool KZ_CharacterImageScriptable::FromJson(std::string_view text, KZ_CharacterImageScriptable& out,
                                           std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_CharacterImageScriptable c;
    if (r.Parse(text, j) && r.StringList(j, "layerOrder", "", c.layerOrder))
        r.StringList(j, "listSpecialWings", "", c.listSpecialWings);
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
