/*
 * Reads the two string lists into a local object and moves it to the caller only when the reader
 * met no fault, so a failed read leaves `out` as it was.
 */
#include "doll/KZ_PremiumSkinPreviewScriptable.h"

#include "doll/DollJsonReader.h"

bool KZ_PremiumSkinPreviewScriptable::FromJson(std::string_view text,
                                               KZ_PremiumSkinPreviewScriptable& out,
                                               std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_PremiumSkinPreviewScriptable c;
    // The second result needs no test here, because r.ok() below covers both reads.
    if (r.Parse(text, j) && r.StringList(j, "listBackgroundLoading", "", c.listBackgroundLoading))
        r.StringList(j, "listSkinsRef", "", c.listSkinsRef);
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
