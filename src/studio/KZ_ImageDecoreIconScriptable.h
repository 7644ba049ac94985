// The studio's palette icons: FindSprite(target) gives the icon named "ic_" + the target's own
// name, or the target itself when there is none. The background palette shows these thumbnails
// for the full-screen pictures, so the page does not load every large background to draw it.
#pragma once
#include <string>
#include <vector>

struct KZ_ImageDecoreIconScriptable {
    // Atlas names of the icons ("studio/bg/ic_bg29", ...).
    std::vector<std::string> listIcons;

    // The icon of `target` (an atlas name), or `target` when no icon is named after it. O(icons).
    std::string FindSprite(const std::string& target) const;
    // Every "ic_" picture of the studio atlas.
    static const KZ_ImageDecoreIconScriptable& Get();
};
