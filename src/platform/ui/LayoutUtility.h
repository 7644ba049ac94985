// The sizes layout reads from a view, per axis (0 = width, 1 = height): minimum, preferred and
// flexible (share of leftover space). They come from the view's layout group, else its Text,
// else its Image's sprite, and a LayoutElement overrides any of them. Cost: a nested group
// measures its children, recursively.
#pragma once

namespace ds {

class View;

class LayoutUtility {
  public:
    static float GetMinSize(const View* v, int axis);
    static float GetPreferredSize(const View* v, int axis);
    static float GetFlexibleSize(const View* v, int axis);
    // Whether a parent layout group places this view (active, not ignoreLayout).
    static bool TakesPartInLayout(const View* v);
};

}  // namespace ds
