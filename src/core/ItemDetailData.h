// A locked item with its picture, as the wish, quest and daily-deal screens list them. Lives in
// memory only.
#pragma once
#include "core/KZ_ItemInfoData.h"
#include "platform/render/Sprite.h"

struct ItemDetailData {
    KZ_ItemInfoData itemInfo;
    const ds::Sprite* itemSprite = nullptr;  // owned by the sprite atlases
};
