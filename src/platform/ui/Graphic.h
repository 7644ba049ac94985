// Base of everything that draws on a canvas (Image, Text, RawImage...). Holds the colour and the
// raycast flag; the renderer calls Draw for active, enabled graphics in sibling order.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ds {

class RenderContext;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // Alpha of the colour only (fades).
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    // Draws into the current target. `ctx` carries the view's world transform, the inherited
    // alpha (canvas groups) and the clip rect (masks).
    virtual void Draw(RenderContext& ctx) = 0;
    // Whether a world point hits this graphic (the rect by default).
    virtual bool HitTest(Vec2 worldPoint) const;
    // Bumped by every setter that changes how it draws (a camera drawing into a texture redraws
    // only when something under it changed).
    uint64_t changeCount() const { return changeCount_; }

  protected:
    // A setter changed how this graphic draws: counts it and asks for a redraw.
    void Changed() {
        ++changeCount_;
        View::MarkDirty();
    }
    uint64_t changeCount_ = 0;
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

template <class Self>
class GraphicT : public Graphic {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace ds
