/*
 * Looks up sprites by category and item index, and fills the lists from JSON. SpriteName relies on
 * ItemCount for its bounds, so a bad category or index ends in null instead of a read past a list.
 */
#include "doll/KZ_DecoreConfigScriptable.h"

#include "doll/DollJsonReader.h"

int KZ_DecoreConfigScriptable::ItemCount(int category) const {
    if (category < 0 || category >= static_cast<int>(listDecoreSprites.size())) return 0;
    return static_cast<int>(listDecoreSprites[category].sprites.size());
}

const std::string* KZ_DecoreConfigScriptable::SpriteName(int category, int index) const {
    // ItemCount gives 0 for an unknown category, so this test rejects that too: category -1 with
    // index 0 fails on 0 >= 0.
    if (index < 0 || index >= ItemCount(category)) return nullptr;
    return &listDecoreSprites[category].sprites[index];
}

std::string_view KZ_DecoreConfigScriptable::PictureName(std::string_view spriteName) {
    // The result is a view into the argument's own characters and is valid only as long as they
    // are.
    size_t slash = spriteName.rfind('/');
    return slash == std::string_view::npos ? spriteName : spriteName.substr(slash + 1);
}

bool KZ_DecoreConfigScriptable::FromJson(std::string_view text, KZ_DecoreConfigScriptable& out,
                                         std::string* error) {
    DollJsonReader r(std::string(kAsset) + ".json");
    DollJsonReader::Json j;
    KZ_DecoreConfigScriptable c;
    if (r.Parse(text, j)) {
        if (const auto* lists = r.Array(j, "listDecoreSprites", "")) {
            for (size_t i = 0; i < lists->size() && r.ok(); ++i) {
                ListSpriteData list;
                if (r.StringList((*lists)[i], "sprites", DollJsonReader::At("listDecoreSprites", i),
                                 list.sprites)) {
                    c.listDecoreSprites.push_back(std::move(list));
                }
            }
        }
    }
    if (!r.ok()) {
        if (error) *error = r.error();
        return false;
    }
    // `out` is replaced only after a full read without a fault; a failed load leaves the caller's
    // catalogue as it was.
    out = std::move(c);
    return true;
}
