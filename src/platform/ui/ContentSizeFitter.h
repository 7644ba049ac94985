// Sizes its own view to what its content asks for (the layout group or Text on the same view):
// the scroll content that grows with its items, a label that hugs its text.
#pragma once
#include "platform/core/Component.h"

namespace ds {

class ContentSizeFitter : public ComponentT<ContentSizeFitter> {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the size along `axis` (the LayoutRebuilder calls it before the view's own group).
    void SetLayout(int axis);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ds
