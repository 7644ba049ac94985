/*
 * Keeps a value inside a range, draws it through the fill and handle anchors, and changes it from
 * finger positions. Pointer input goes through UpdateDrag, which turns the position into a 0..1
 * fraction, then through SetNormalizedValue to Set, the one place that clamps, stores and
 * notifies. UpdateVisuals works the other way, from the stored value back to the fraction and the
 * anchors.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace ds {

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetRange(float mn, float mx) {
    min_ = mn;
    max_ = mx;
    Set(value_, true);
    // Set returns early when the value survives the clamp, yet its fraction may have moved: 0.5 is
    // half of 0..1 but a quarter of 0..2.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w) {
    wholeNumbers_ = w;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The range may be given backwards, while std::clamp requires its low bound not to exceed the
    // high one.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // Comes last, so listeners already see the new value and visuals.
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-12f) return 0;
    return math::Clamp01(math::InverseLerp(min_, max_, value_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(math::Lerp(min_, max_, math::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (View* fill = fillRect.get()) {
        Image* img = fill->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            Vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
            // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, so it grows from the
            // opposite end.
            float lo = reversed() ? 1 - n : 0, hi = reversed() ? 1 : n;
            (a == 0 ? mn.x : mn.y) = lo;
            (a == 0 ? mx.x : mx.y) = hi;
            fill->SetAnchors(mn, mx);
        }
    }
    if (View* h = handleRect.get()) {
        Vec2 mn = h->anchorMin(), mx = h->anchorMax();
        float at = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = at;
        (a == 0 ? mx.x : mx.y) = at;
        h->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // A slider follows the finger from the first pixel.
    e.useDragThreshold = false;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the offset of an earlier handle grab, which would shift a press on the track.
    grabOffset_ = {};
    Vec2 local;
    View* h = handleRect.get();
    if (h && h->activeInHierarchy() && EventSystem::ScreenToLocal(h, e.position, &local) &&
        h->rect().Contains(local)) {
        // Grabbed the handle: keep the grab point under the finger instead of jumping.
        grabOffset_ = local - h->rect().center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(const PointerEventData& e) {
    View* area = handleRect ? handleRect->parent() : nullptr;
    if (!area && fillRect) area = fillRect->parent();
    if (!area) area = view();
    Vec2 local;
    if (!EventSystem::ScreenToLocal(area, e.position, &local)) return;
    Rect r = area->rect();
    int a = axis();
    float len = a == 0 ? r.w : r.h;
    if (len <= 0) return;
    // With a horizontal area at r.x = -200, 400 wide, a finger at 110 and a grab offset of 10 give
    // 300, so n is 0.75. On a 0..10 range that is 7.5, or 8 with whole numbers.
    float along = a == 0 ? local.x - grabOffset_.x - r.x : local.y - grabOffset_.y - r.y;
    float n = math::Clamp01(along / len);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

}  // namespace ds
