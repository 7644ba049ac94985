// Shared engine of HorizontalLayoutGroup and VerticalLayoutGroup: children in a row or column
// with spacing between them. With childControlWidth/Height the group sets the children's sizes
// from their min/preferred/flexible sizes (LayoutUtility); otherwise it keeps their sizes and
// only places them. childForceExpand gives every child a share of the leftover space (its
// size when controlled, else the cell it is aligned in).
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace ds {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void ChildSizes(View* child, int axis, bool control, bool expand, float& mn, float& pref,
                    float& flex) const;
};

}  // namespace ds
