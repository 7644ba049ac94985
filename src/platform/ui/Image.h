// Draws a sprite: simple (stretched to the rect, or aspect-preserved), sliced (nine-slice),
// tiled, or filled (horizontal / vertical / radial 360 with a fill amount). With no sprite it
// draws a flat rectangle of its colour.
#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ds {

class Image : public GraphicT<Image> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class Origin { Left = 0, Bottom = 0, Right = 1, Top = 1 };

    const Sprite* sprite() const { return sprite_; }
    // Sets the sprite (borrowed from the atlas registry, which outlives every view).
    void SetSprite(const Sprite* s);
    // By name from the atlases; an unknown name leaves the sprite empty (console line).
    void SetSprite(const std::string& name);
    // Keeps a runtime sprite (capture, painted page) alive while this image shows it.
    void SetSprite(std::shared_ptr<Sprite> s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool c);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p);
    // Draws the sprite's trim area only where the sprite has pixels; flips for mirrored items.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f);
    // Tiled images: the sprite's pixels per unit are multiplied by this, so a tile is drawn at
    // its size divided by it (0.5 draws tiles twice as large). Values at or below 0 count as 1.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);
    // Sets the rect size to the sprite's untrimmed canvas size.
    void SetNativeSize();
    // Alpha below which a pixel does not catch touches (0 = the whole rect catches).
    float alphaHitThreshold = 0;

    void Draw(RenderContext& ctx) override;
    // With alphaHitThreshold > 0, a point hits only where the picture's alpha reaches it (simple
    // and filled images; sliced and tiled ones use the rect). The first such test on an atlas
    // page decodes its alpha once.
    bool HitTest(Vec2 worldPoint) const override;

private:
    const Sprite* sprite_ = nullptr;
    std::shared_ptr<Sprite> owned_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool flipX_ = false;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace ds
