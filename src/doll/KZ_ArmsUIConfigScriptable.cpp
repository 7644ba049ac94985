/*
 * Parses the arm, hand item and skin colour lists from JSON and answers lookups on them. FromJson
 * fills a local object list by list through one DollJsonReader, whose ok() state carries a fault
 * out of the nested loops, and it replaces the caller's object only after the last list was read.
 * SkinColor and FindLast then work on the finished lists.
 */
#include "doll/KZ_ArmsUIConfigScriptable.h"

#include "doll/DollJsonReader.h"

// With three colours, index 2 gives the last one, while -1 and 3 give white.
ds::Color KZ_ArmsUIConfigScriptable::SkinColor(int skinIndex) const {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(listSkinColors.size()))
        return ds::Color::White();
    return listSkinColors[skinIndex];
}

// The scan runs to the end, so a later entry with the same name wins. The result points into
// `list` and holds only as long as that vector is not changed.
const KZ_ArmsUIConfigScriptable::ArmPicture* KZ_ArmsUIConfigScriptable::FindLast(
    const std::vector<ArmPicture>& list, std::string_view name) {
    const ArmPicture* found = nullptr;
    for (const ArmPicture& a : list)
        if (a.name == name) found = &a;
    return found;
}

namespace {

bool ReadArms(DollJsonReader& r, const DollJsonReader::Json& j, const char* key,
              std::vector<KZ_ArmsUIConfigScriptable::ArmPicture>& out) {
    const auto* arms = r.Array(j, key, "");
    if (!arms) return false;
    for (size_t i = 0; i < arms->size() && r.ok(); ++i) {
        std::string where = DollJsonReader::At(key, i);
        KZ_ArmsUIConfigScriptable::ArmPicture arm;
        if (!r.String((*arms)[i], "name", where, arm.name)) break;
        const auto* parts = r.Array((*arms)[i], "parts", where);
        if (!parts) break;
        // An arm needs at least one part, so an empty array fails the whole read.
        if (parts->empty()) return r.Fail(where + ".parts", "is empty");
        for (size_t k = 0; k < parts->size() && r.ok(); ++k) {
            std::string pw = DollJsonReader::At(where + ".parts", k);
            KZ_ArmsUIConfigScriptable::ArmPart part;
            if (r.String((*parts)[k], "imageName", pw, part.imageName) &&
                r.String((*parts)[k], "sprite", pw, part.sprite))
                arm.parts.push_back(std::move(part));
        }
        // After a failed part this still adds the half-read arm, but FromJson then drops the local
        // object it went into.
        out.push_back(std::move(arm));
    }
    return r.ok();
}

}  // namespace

bool KZ_ArmsUIConfigScriptable::FromJson(std::string_view text, KZ_ArmsUIConfigScriptable& out,
                                         std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_ArmsUIConfigScriptable c;
    // The short circuit keeps the later lists from being read once one has failed.
    if (r.Parse(text, j) && ReadArms(r, j, "listArmsBottom", c.listArmsBottom) &&
        ReadArms(r, j, "listArmsTop", c.listArmsTop)) {
        if (const auto* hands = r.Array(j, "listHandItems", "")) {
            for (size_t i = 0; i < hands->size() && r.ok(); ++i) {
                std::string where = DollJsonReader::At("listHandItems", i);
                HandItem h;
                if (r.String((*hands)[i], "name", where, h.name) &&
                    r.String((*hands)[i], "sprite", where, h.sprite))
                    c.listHandItems.push_back(std::move(h));
            }
        }
        if (r.ok()) {
            if (const auto* colours = r.Array(j, "listSkinColors", "")) {
                for (size_t i = 0; i < colours->size() && r.ok(); ++i) {
                    ds::Color col;
                    if (r.ColorValue((*colours)[i], DollJsonReader::At("listSkinColors", i), col))
                        c.listSkinColors.push_back(col);
                }
            }
        }
    }
    if (!r.ok()) {
        // `out` has not been touched at this point, so the caller keeps its earlier data.
        if (error) *error = r.error();
        return false;
    }
    out = std::move(c);
    return true;
}
