/*
 * Loads named item regions from JSON and finds one by a linear scan in list order. Parsing fills a
 * local object that replaces `out` only when the reader reports no error, so a failed load keeps
 * the caller's earlier list.
 */
#include "doll/KZ_CharacterItemTypeTransformScriptable.h"

#include "doll/DollJsonReader.h"

const KZ_ItemTransform* KZ_CharacterItemTypeTransformScriptable::GetItemTransform(
    const std::string& itemName) const {
    for (const KZ_ItemTransform& t : itemTransforms)
        if (t.IsNameEquals(itemName)) return &t;
    return nullptr;
}

bool KZ_CharacterItemTypeTransformScriptable::FromJson(std::string_view text,
                                                       KZ_CharacterItemTypeTransformScriptable& out,
                                                       std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_CharacterItemTypeTransformScriptable c;
    if (r.Parse(text, j)) {
        if (const auto* list = r.Array(j, "itemTransforms", "")) {
            // Testing r.ok() on each turn ends the loop at the first faulty entry instead of
            // reading on past it.
            for (size_t i = 0; i < list->size() && r.ok(); ++i) {
                const auto& e = (*list)[i];
                std::string where = DollJsonReader::At("itemTransforms", i);
                KZ_ItemTransform t;
                // The chain stops at the first field that fails, so an entry is added only with
                // all five values read.
                if (r.String(e, "itemName", where, t.itemName) &&
                    r.Float(e, "posX", where, t.posX) && r.Float(e, "posY", where, t.posY) &&
                    r.Float(e, "width", where, t.width) && r.Float(e, "height", where, t.height))
                    c.itemTransforms.push_back(std::move(t));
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
