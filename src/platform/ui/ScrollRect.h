// A scrolling view: the content rect moves inside the viewport (give the viewport a Mask so the
// content is clipped, and touches outside it miss the content). Dragging moves the content with
// the finger; on release it glides on (inertia, decelerationRate of the velocity kept per
// second) and, past an edge, springs back (Elastic, elasticity = seconds to settle) or stops at
// the edge (Clamped). Drags that start on buttons inside the content scroll too.
//
// Runs in LateUpdate on unscaled time, so it keeps moving while the game is paused.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace ds {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<View> content;
    Ref<View> viewport;  // null: this view is the viewport
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // A touch that stops the list gliding faster than this (units per second) does not click.
    float stopTapSpeed = 100;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 60;
    // Called with normalizedPosition whenever the content moves.
    UiEvent<Vec2> onValueChanged;

    // Canvas units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 = left / bottom edge of the content in view, 1 = right / top edge.
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    // Moves the content the least that brings `child` (a view under it) whole into the viewport,
    // with `margin` canvas units to spare (centred when that does not fit), on the axes that
    // scroll, without taking the content past its edges. Stops any glide.
    void ScrollToShow(const View* child, float margin = 0);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    View* viewRect() const;
    // Viewport rect and content bounds in the viewport's space (content at least view-sized).
    void GetBounds(Bounds& view, Bounds& content) const;
    // How far the content must move to sit inside its limits after moving it by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalized(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace ds
