/*
 * Resizes a view to its minimum or preferred size on each axis that is not Unconstrained. It
 * registers with the LayoutRebuilder while enabled, and an Unconstrained axis keeps whatever size
 * it has.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace ds {

void ContentSizeFitter::SetLayout(int axis) {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    float s = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(view(), axis)
                                      : LayoutUtility::GetPreferredSize(view(), axis);
    view()->SetSizeWithCurrentAnchors(axis, s);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(this);
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

}  // namespace ds
