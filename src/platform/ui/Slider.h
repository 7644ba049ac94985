// A value between minValue and maxValue set by dragging. The fill rect's anchors (or its fill
// amount, for a filled Image) and the handle rect's anchor follow the value; pressing the track
// jumps there, grabbing the handle keeps the grab point under the finger.
//
// Children: fillRect inside a "fill area" stretched over the track, handleRect inside a
// "handle slide area"; the drag measures against the handle's parent (else the fill's parent).
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ds {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    // A track that shrank under the finger would move the value: no pressed scale by default.
    Slider() { transition = Transition::None; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

    Ref<View> fillRect;
    Ref<View> handleRect;
    UiEvent<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range and clamps the value into it (notifying when it changes).
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool w);

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers), moves the visuals, calls onValueChanged on change.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    Direction direction_ = Direction::LeftToRight;
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Vec2 grabOffset_;
};

}  // namespace ds
