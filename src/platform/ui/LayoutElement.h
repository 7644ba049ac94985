// Overrides the sizes a layout group reads for this view. A value below 0 leaves that size to the
// view's own content (a nested group, a Text, an Image's sprite); ignoreLayout takes the view
// out of its parent group altogether.
#pragma once
#include "platform/core/Component.h"

namespace ds {

class LayoutElement : public ComponentT<LayoutElement> {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float min(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float preferred(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace ds
