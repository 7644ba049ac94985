/*
 * Looks up a palette thumbnail by name in a list gathered once from the sprite atlas.
 */
#include "studio/KZ_ImageDecoreIconScriptable.h"

#include "platform/render/Sprite.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"

std::string KZ_ImageDecoreIconScriptable::FindSprite(const std::string& target) const {
    // Folders are ignored on both sides: a base name of "bg29" matches "studio/bg/ic_bg29", and
    // the full atlas name is returned.
    std::string want = "ic_" + std::string(KZ_ImageDecoreConfigScriptable::BaseName(target));
    for (const std::string& icon : listIcons)
        if (KZ_ImageDecoreConfigScriptable::BaseName(icon) == want) return icon;
    return target;
}

const KZ_ImageDecoreIconScriptable& KZ_ImageDecoreIconScriptable::Get() {
    // Filled on the first call and kept, so later calls do not scan the atlas names again.
    static KZ_ImageDecoreIconScriptable icons = [] {
        KZ_ImageDecoreIconScriptable out;
        for (const std::string& name : ds::Sprites::Names("studio/bg/ic_"))
            out.listIcons.push_back(name);
        return out;
    }();
    return icons;
}
