/*
 * Shared groundwork for layout groups: it picks the children that take part, stores size totals
 * per axis (0 is horizontal, 1 vertical) and places a child by its distance from the top-left
 * corner. The group is registered with LayoutRebuilder only while enabled.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace ds {

std::vector<View*> LayoutGroup::LayoutChildren() const {
    std::vector<View*> out;
    for (auto& c : view()->children())
        if (LayoutUtility::TakesPartInLayout(c.get())) out.push_back(c.get());
    return out;
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

void LayoutGroup::SetTotals(int axis, float mn, float pref, float flex) {
    totalMin_[axis] = mn;
    // The preferred total never falls below the minimum: 50 and 30 store 50.
    totalPreferred_[axis] = std::max(mn, pref);
    totalFlexible_[axis] = flex;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
    float required =
        requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? view()->size().x : view()->size().y;
    // Width 300, padding 10 + 10 and content 200 leave 80; centred, the start is 10 + 40 = 50.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(View* child, int axis, float pos, float size) {
    // Top-left anchors keep the child's current size on both axes.
    Vec2 cur = child->size();
    Vec2 delta = child->sizeDelta();
    if (child->anchorMin() != Vec2{0, 1} || child->anchorMax() != Vec2{0, 1}) {
        child->SetAnchors({0, 1}, {0, 1});
        delta = cur;
    }
    // A negative size keeps the child's current one.
    if (size >= 0) (axis == 0 ? delta.x : delta.y) = size;
    child->SetSizeDelta(delta);
    Vec2 p = child->anchoredPosition();
    Vec2 pivot = child->pivot();
    // Positions grow downwards but anchored y grows upwards: pos 20, height 40 and pivot 0.5 give
    // -40.
    if (axis == 0)
        p.x = pos + delta.x * pivot.x;
    else
        p.y = -pos - delta.y * (1 - pivot.y);
    child->SetAnchoredPosition(p);
}

}  // namespace ds
