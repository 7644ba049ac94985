// The pictures of one doll category, by sprite name ("doll/dress/dress_03"); an item's index is
// its position here.
#pragma once
#include <string>
#include <vector>

struct ListSpriteData {
    std::vector<std::string> sprites;
};
