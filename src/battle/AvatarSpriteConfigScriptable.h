// The avatar pictures of the profile and the battle: icons (faces) and the backgrounds they sit
// on, by sprite name, from the configuration asset "data/battle/avatars" (two arrays of names).
// It also draws the opponent's random avatar.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct AvatarStructModel {
    std::string icon;
    std::string background;
};

class AvatarSpriteConfigScriptable {
  public:
    std::vector<std::string> avatarIcons;
    std::vector<std::string> avatarBackgrounds;

    // (icon index, background index), each uniform over its own array (0 for an empty array).
    std::pair<int, int> GetRandomIndex() const;
    // The two sprite names at a random index pair.
    AvatarStructModel GetRandomAvatar() const;
    // The icon or background at `index`, or "" outside the arrays (a console line).
    std::string Icon(int index) const;
    std::string Background(int index) const;

    // Parses the asset text; false with one line in `error` when it is not two arrays of
    // non-empty names.
    static bool Parse(const std::string& text, AvatarSpriteConfigScriptable* out,
                      std::string* error);
    // The packaged asset, loaded once; empty arrays (a console line) when it is missing or broken.
    static const AvatarSpriteConfigScriptable& Get();
};
