// A named position and size (canvas units). The content's KZ_CharacterItemTypeTransformScriptable
// lists one per category: where that category's pictures sit on the doll canvas.
#pragma once
#include <string>

#include "platform/core/Math.h"

class KZ_ItemTransform {
  public:
    std::string itemName;
    float posX = 0, posY = 0;
    float width = 100, height = 100;

    KZ_ItemTransform() = default;
    explicit KZ_ItemTransform(std::string name) : itemName(std::move(name)) {}
    KZ_ItemTransform(std::string name, ds::Vec2 position)
        : itemName(std::move(name)), posX(position.x), posY(position.y) {}
    KZ_ItemTransform(std::string name, ds::Vec2 position, ds::Vec2 size)
        : itemName(std::move(name)),
          posX(position.x),
          posY(position.y),
          width(size.x),
          height(size.y) {}

    void SetPosition(ds::Vec2 p) {
        posX = p.x;
        posY = p.y;
    }
    void SetSize(ds::Vec2 s) {
        width = s.x;
        height = s.y;
    }
    ds::Vec2 GetPosition() const { return {posX, posY}; }
    ds::Vec2 GetSize() const { return {width, height}; }
    const std::string& GetName() const { return itemName; }
    // Exact name comparisons.
    bool IsNameEquals(const KZ_ItemTransform& other) const { return itemName == other.itemName; }
    bool IsNameEquals(const std::string& name) const { return itemName == name; }
    // Takes `target`'s position and size; the name stays.
    void CopyValue(const KZ_ItemTransform& target) {
        posX = target.posX;
        posY = target.posY;
        width = target.width;
        height = target.height;
    }
};
