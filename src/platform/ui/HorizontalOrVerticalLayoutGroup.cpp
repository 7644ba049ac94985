/*
 * Lays children out along one axis per call, for both rows and columns. CalcAlongAxis must run
 * first for an axis, because SetChildrenAlongAxis shares out space using the totals it reported.
 * Both get each child's sizes from ChildSizes, so measuring and placing agree as long as the
 * children and settings stay the same between the calls.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"

namespace ds {

void HorizontalOrVerticalLayoutGroup::ChildSizes(View* child, int axis, bool control, bool expand,
                                                 float& mn, float& pref, float& flex) const {
    if (control) {
        mn = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child's current size serves as both minimum and preferred, so it is
        // never squeezed below it.
        Vec2 s = child->size();
        mn = pref = axis == 0 ? s.x : s.y;
        flex = 0;
    }
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float tMin = pad, tPref = pad, tFlex = 0;
    // True when the axis runs across the stacking direction: height for a row, width for a column.
    // Sizes then combine by maximum instead of by sum.
    bool across = isVertical != (axis == 1);
    auto children = LayoutChildren();
    for (View* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, expand, mn, pref, flex);
        if (across) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pref + pad, tPref);
            tFlex = std::max(flex, tFlex);
        } else {
            tMin += mn + spacing;
            tPref += pref + spacing;
            tFlex += flex;
        }
    }
    // The loop adds a spacing after every child, so the last one is taken back: three children of
    // 50 with spacing 10 give 170, not 180.
    if (!across && !children.empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    SetTotals(axis, tMin, tPref, tFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vec2 rs = view()->size();
    float size = axis == 0 ? rs.x : rs.y;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = AlignmentOnAxis(axis);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool across = isVertical != (axis == 1);
    auto children = LayoutChildren();
    if (across) {
        float inner = size - pad;
        for (View* c : children) {
            float mn, pref, flex;
            ChildSizes(c, axis, control, expand, mn, pref, flex);
            // Fills the inner space but stops at the preferred size unless the child is flexible,
            // and never drops below the minimum even if that overflows. With inner 80, minimum 20
            // and preferred 50, the result is 50, or 80 when flexible.
            float required = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                float cur = axis == 0 ? c->size().x : c->size().y;
                SetChildAlongAxis(c, axis, start + (required - cur) * align);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - preferredTotal(axis);
    if (surplus > 0) {
        // With nothing flexible to absorb the surplus, the whole block shifts by the alignment.
        // Otherwise the surplus is split by weight: 60 over weights 1 and 2 gives 20 and 40.
        if (flexibleTotal(axis) == 0)
            pos = GetStartOffset(axis, preferredTotal(axis) - pad);
        else
            flexMultiplier = surplus / flexibleTotal(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this is how far the size lies from minimum to
    // preferred: 150 between 100 and 200 gives 0.5, so each child gets half of its own range.
    if (minTotal(axis) != preferredTotal(axis))
        minMaxLerp =
            math::Clamp01((size - minTotal(axis)) / (preferredTotal(axis) - minTotal(axis)));
    for (View* c : children) {
        float mn, pref, flex;
        ChildSizes(c, axis, control, expand, mn, pref, flex);
        float childSize = math::Lerp(mn, pref, minMaxLerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float cur = axis == 0 ? c->size().x : c->size().y;
            SetChildAlongAxis(c, axis, pos + (childSize - cur) * align);
        }
        // Advances by the computed cell, not the child's own size, so an uncontrolled child in an
        // expanded cell still leaves its whole share free.
        pos += childSize + spacing;
    }
}

}  // namespace ds
