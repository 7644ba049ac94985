// Base of the components that place their children: padding, child alignment, and the two-pass
// protocol the LayoutRebuilder drives — for width then height, CalculateLayoutInput measures the
// children and SetLayout places them. Inactive children and LayoutElement.ignoreLayout ones are
// skipped. Children get top-left anchors; positions are measured from the top-left of the
// padded rect, the way a page is read.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace ds {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Measures the children along `axis` into the totals below.
    virtual void CalculateLayoutInput(int axis) = 0;
    // Places (and, where the group controls them, sizes) the children along `axis`.
    virtual void SetLayout(int axis) = 0;

    float minTotal(int axis) const { return totalMin_[axis]; }
    float preferredTotal(int axis) const { return totalPreferred_[axis]; }
    float flexibleTotal(int axis) const { return totalFlexible_[axis]; }

    // The children that take part, in sibling order.
    std::vector<View*> LayoutChildren() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void SetTotals(int axis, float mn, float pref, float flex);
    // 0 / 0.5 / 1 for start / middle / end along the axis (y: top is the start).
    float AlignmentOnAxis(int axis) const;
    // Offset from the rect's start edge where content of `requiredWithoutPadding` begins.
    float GetStartOffset(int axis, float requiredWithoutPadding) const;
    // Puts the child at `pos` from the top-left along `axis`, with `size` when it is >= 0.
    static void SetChildAlongAxis(View* child, int axis, float pos, float size = -1);

  private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace ds
